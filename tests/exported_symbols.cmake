# What the library's names are in dynamic symbol tables, as nm reads them.
# A shared library exports the public interface and, for the program, the
# file layer; none of its private members. A static one goes into a user's
# shared object, built without optimization so that every inline function
# of the header is emitted there, and that object exports none of them.
# Takes -DLIBRARY (the built library), -DTYPE (its target type), -DSOURCE
# (a user's program that takes every operation), -DINCLUDE_DIR,
# -DCOMPILER, -DNM and -DWORK_DIR.

include(${CMAKE_CURRENT_LIST_DIR}/readme_example.cmake)

# The names a user's code calls, as nm -C prints them.
set(public_interface
  "Fraction::Fraction(int, int)"
  "Fraction::fromDouble(double)"
  "Fraction::fromParts(int, int)"
  "Fraction::fromRecord(std::array<std::byte, 9ul> const&)"
  "Fraction::load()"
  "Fraction::load(std::filesystem::__cxx11::path const&, unsigned long)"
  "Fraction::load(std::filesystem::__cxx11::path const&, unsigned long, std::ostream&)"
  "Fraction::load(std::ostream&)"
  "Fraction::operator double() const"
  "Fraction::operator*(Fraction const&) const"
  "Fraction::operator*=(Fraction const&)"
  "Fraction::operator+(Fraction const&) const"
  "Fraction::operator++()"
  "Fraction::operator++(int)"
  "Fraction::operator+=(Fraction const&)"
  "Fraction::operator-() const"
  "Fraction::operator-(Fraction const&) const"
  "Fraction::operator--()"
  "Fraction::operator--(int)"
  "Fraction::operator-=(Fraction const&)"
  "Fraction::operator/(Fraction const&) const"
  "Fraction::operator/=(Fraction const&)"
  "Fraction::parse(std::basic_string_view<char, std::char_traits<char> >)"
  "Fraction::plus(Fraction const&) const"
  "Fraction::print() const"
  "Fraction::print(std::ostream&) const"
  "Fraction::reduce()"
  "Fraction::save() const"
  "Fraction::save(std::filesystem::__cxx11::path const&) const"
  "Fraction::save(std::filesystem::__cxx11::path const&, std::ostream&) const"
  "Fraction::save(std::ostream&) const"
  "Fraction::setText(char const*)"
  "Fraction::setText(std::basic_string_view<char, std::char_traits<char> >)"
  "Fraction::toRecord() const"
  "abs(Fraction const&)"
  "ceil(Fraction const&)"
  "checkedDifference(Fraction const&, Fraction const&)"
  "checkedProduct(Fraction const&, Fraction const&)"
  "checkedQuotient(Fraction const&, Fraction const&)"
  "checkedSum(Fraction const&, Fraction const&)"
  "floor(Fraction const&)"
  "limitDenominator(Fraction const&, int)"
  "limitDenominator(double, int)"
  "operator<<(std::ostream&, Fraction const&)"
  "operator>>(std::istream&, Fraction&)"
  "pow(Fraction const&, int)"
  "round(Fraction const&)"
  "subtract(Fraction const&, Fraction const&)"
  "to_string[abi:cxx11](Fraction const&)"
  "trunc(Fraction const&)")
list(SORT public_interface)

# The library's own names among the defined dynamic symbols of `file`, in
# `out`, sorted and each once. Templates of the standard library that a
# user's code instantiates for Fraction are the user's, and not taken.
function(own_exports file out)
  execute_process(COMMAND ${NM} -D --defined-only -C ${file}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${file}: ${errors}")
  endif()
  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
    if(name MATCHES "^(Fraction::|fractions::|gcd\\(|(abs|floor|ceil|trunc|round|pow|checked[A-Za-z]*)\\(Fraction|limitDenominator\\(|subtract\\(|to_string[^(]*\\(Fraction|operator(<<|>>)\\(std::[io]stream&, Fraction|std::hash<Fraction>::|(typeinfo|typeinfo name|vtable) for (Fraction|fractions::))")
      list(APPEND names "${name}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(TYPE STREQUAL "SHARED_LIBRARY")
  own_exports(${LIBRARY} exported)
  list(FILTER exported EXCLUDE REGEX "^((typeinfo|typeinfo name|vtable) for )?fractions::files::")
  if(NOT exported STREQUAL public_interface)
    set(extra ${exported})
    list(REMOVE_ITEM extra ${public_interface})
    set(missing ${public_interface})
    list(REMOVE_ITEM missing ${exported})
    list(JOIN extra "\n  " extra)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${LIBRARY} exports beyond the public interface:\n"
      "  ${extra}\nand lacks:\n  ${missing}")
  endif()
else()
  run(${COMPILER} -std=c++20 -O0 -fPIC -shared -I ${INCLUDE_DIR} ${SOURCE}
    ${LIBRARY} -o ${WORK_DIR}/libuser.so)
  own_exports(${WORK_DIR}/libuser.so exported)
  if(exported)
    list(JOIN exported "\n  " exported)
    message(FATAL_ERROR "a user's shared object that takes ${LIBRARY} in "
      "exports the library's names:\n  ${exported}")
  endif()
endif()
