// The worked cases of the manual, fraction.h, taken from its text and
// worked out by the library: "1/2 + 1/3 -> 5/6", "floor(-7/2) -> -4/1",
// "checkedSum(2147483647/1, 1/1) -> nothing", and under a declaration
// its bare cases ("4/-6 -> 2/-3" above reduce). A case whose left side
// is prose, a text or bytes is not one this reads; each operation below
// must have at least one that it does, so that the reading cannot quietly
// stop finding them.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fraction/fraction.h"

namespace {

// What an expression of the manual comes to.
struct Nothing {};
using Value = std::variant<Fraction, Nothing, std::pair<int, int>, long long,
                           double, std::string>;

// The value as the manual writes it, for messages and comparison.
std::string shown(const Value& value) {
  if (const auto* fraction = std::get_if<Fraction>(&value)) {
    return std::to_string(fraction->getNumerator()) + "/" +
           std::to_string(fraction->getDenominator());
  }
  if (std::holds_alternative<Nothing>(value)) return "nothing";
  if (const auto* pair = std::get_if<std::pair<int, int>>(&value)) {
    return "{" + std::to_string(pair->first) + ", " +
           std::to_string(pair->second) + "}";
  }
  if (const auto* whole = std::get_if<long long>(&value)) {
    return std::to_string(*whole);
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    return "\"" + *text + "\"";
  }
  return std::to_string(std::get<double>(value));
}

// An integer fits a part: the manual's integers stand for n/1 then.
bool isPart(long long value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

Value fromOptional(const std::optional<Fraction>& result) {
  if (!result) return Nothing{};
  return *result;
}

// A recursive-descent reader of the manual's expressions: fractions as
// "n/d" with no blanks (stored parts), integers, doubles, + - * / with
// blanks around them, unary -, parentheses, and the library's functions.
// Any other text is not an expression, and the whole reading fails.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The whole text as an expression, or nothing.
  std::optional<Value> expression() {
    std::optional<Value> value = sum();
    skipBlanks();
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

  // Whether the whole text is one literal: a fraction, an integer.
  bool isLiteral() {
    const bool read = literal().has_value();
    return read && at_ == text_.size();
  }

  // The whole text as a result: a fraction, "nothing", {a, b} or a text.
  std::optional<Value> result() {
    skipBlanks();
    std::optional<Value> value;
    if (take("nothing")) {
      value = Nothing{};
    } else if (take("{")) {
      const std::optional<long long> first = integer();
      if (!first || !take(",")) return std::nullopt;
      skipBlanks();
      const std::optional<long long> second = integer();
      if (!second || !take("}") || !isPart(*first) || !isPart(*second)) {
        return std::nullopt;
      }
      value = std::pair<int, int>(static_cast<int>(*first),
                                  static_cast<int>(*second));
    } else if (take("\"")) {
      const std::size_t end = text_.find('"', at_);
      if (end == std::string_view::npos) return std::nullopt;
      value = std::string(text_.substr(at_, end - at_));
      at_ = end + 1;
    } else {
      value = literal();
    }
    skipBlanks();
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void skipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool take(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<long long> integer() {
    const std::size_t start = at_;
    if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) ++at_;
    const std::size_t digits = at_;
    while (at_ < text_.size() &&
           std::isdigit(static_cast<unsigned char>(text_[at_])) != 0) {
      ++at_;
    }
    if (at_ == digits || at_ - digits > 12) {
      at_ = start;
      return std::nullopt;
    }
    return std::stoll(std::string(text_.substr(start, at_ - start)));
  }

  // n/d, an integer, or a double.
  std::optional<Value> literal() {
    const std::size_t start = at_;
    const std::optional<long long> numerator = integer();
    if (!numerator) return std::nullopt;
    if (at_ < text_.size() &&
        (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) {
      char* end = nullptr;
      const std::string rest(text_.substr(start));
      const double number = std::strtod(rest.c_str(), &end);
      at_ = start + static_cast<std::size_t>(end - rest.c_str());
      return number;
    }
    if (at_ < text_.size() && text_[at_] == '/' && at_ + 1 < text_.size() &&
        text_[at_ + 1] != ' ') {
      ++at_;
      const std::optional<long long> denominator = integer();
      if (!denominator || !isPart(*numerator) || !isPart(*denominator)) {
        return std::nullopt;
      }
      return Fraction::fromParts(static_cast<int>(*numerator),
                                 static_cast<int>(*denominator));
    }
    return *numerator;
  }

  // A Fraction operand: a fraction, or an integer as n/1.
  static std::optional<Fraction> fractionOf(const Value& value) {
    if (const auto* fraction = std::get_if<Fraction>(&value)) return *fraction;
    if (const auto* whole = std::get_if<long long>(&value)) {
      if (isPart(*whole)) return Fraction(static_cast<int>(*whole));
    }
    return std::nullopt;
  }

  std::optional<Value> call(const std::string& name) {
    std::vector<Value> arguments;
    skipBlanks();
    if (!take(")")) {
      for (;;) {
        std::optional<Value> argument = sum();
        if (!argument) return std::nullopt;
        arguments.push_back(*argument);
        skipBlanks();
        if (take(")")) break;
        if (!take(",")) return std::nullopt;
      }
    }
    const auto fraction = [&](std::size_t index) {
      return index < arguments.size() ? fractionOf(arguments[index])
                                      : std::nullopt;
    };
    const auto whole = [&](std::size_t index) -> std::optional<int> {
      if (index >= arguments.size()) return std::nullopt;
      const auto* value = std::get_if<long long>(&arguments[index]);
      if (value == nullptr || !isPart(*value)) return std::nullopt;
      return static_cast<int>(*value);
    };
    const auto number = [&](std::size_t index) -> std::optional<double> {
      if (index >= arguments.size()) return std::nullopt;
      if (const auto* value = std::get_if<double>(&arguments[index])) {
        return *value;
      }
      return std::nullopt;
    };
    const std::size_t count = arguments.size();
    if (count == 1 && fraction(0)) {
      const Fraction x = *fraction(0);
      if (name == "abs") return abs(x);
      if (name == "floor") return floor(x);
      if (name == "ceil") return ceil(x);
      if (name == "trunc") return trunc(x);
      if (name == "round") return round(x);
    }
    if (count == 1 && name == "Fraction" && whole(0))
      return Fraction(*whole(0));
    if (count == 1 && name == "fromDouble" && number(0)) {
      return fromOptional(Fraction::fromDouble(*number(0)));
    }
    if (count == 2 && name == "fromParts" && whole(0) && whole(1)) {
      return Fraction::fromParts(*whole(0), *whole(1));
    }
    if (count == 2 && name == "pow" && fraction(0) && whole(1)) {
      return pow(*fraction(0), *whole(1));
    }
    if (count == 2 && name == "limitDenominator" && whole(1)) {
      if (number(0))
        return fromOptional(limitDenominator(*number(0), *whole(1)));
      if (fraction(0)) {
        return fromOptional(limitDenominator(*fraction(0), *whole(1)));
      }
    }
    if (count == 2 && fraction(0) && fraction(1)) {
      const Fraction a = *fraction(0), b = *fraction(1);
      if (name == "subtract") return subtract(a, b);
      if (name == "checkedSum") return fromOptional(checkedSum(a, b));
      if (name == "checkedDifference") {
        return fromOptional(checkedDifference(a, b));
      }
      if (name == "checkedProduct") return fromOptional(checkedProduct(a, b));
      if (name == "checkedQuotient") {
        return fromOptional(checkedQuotient(a, b));
      }
    }
    return std::nullopt;
  }

  std::optional<Value> operand() {
    skipBlanks();
    if (take("-(")) {
      std::optional<Value> inner = sum();
      skipBlanks();
      if (!inner || !take(")")) return std::nullopt;
      const std::optional<Fraction> x = fractionOf(*inner);
      if (!x) return std::nullopt;
      return -*x;
    }
    if (take("(")) {
      std::optional<Value> inner = sum();
      skipBlanks();
      if (!inner || !take(")")) return std::nullopt;
      return inner;
    }
    if (at_ < text_.size() &&
        std::isalpha(static_cast<unsigned char>(text_[at_])) != 0) {
      std::size_t end = at_;
      while (end < text_.size() &&
             std::isalnum(static_cast<unsigned char>(text_[end])) != 0) {
        ++end;
      }
      const std::string name(text_.substr(at_, end - at_));
      at_ = end;
      if (!take("(")) return std::nullopt;
      return call(name);
    }
    return literal();
  }

  // Operands joined by the operator `kinds` holds, left to right.
  template <typename Next>
  std::optional<Value> chain(std::string_view kinds, Next next) {
    std::optional<Value> left = next();
    for (;;) {
      if (!left) return std::nullopt;
      const std::size_t before = at_;
      if (at_ + 2 >= text_.size() || text_[at_] != ' ' ||
          kinds.find(text_[at_ + 1]) == std::string_view::npos ||
          text_[at_ + 2] != ' ') {
        at_ = before;
        return left;
      }
      const char kind = text_[at_ + 1];
      at_ += 3;
      const std::optional<Value> right = next();
      if (!right) return std::nullopt;
      const std::optional<Fraction> a = fractionOf(*left);
      const std::optional<Fraction> b = fractionOf(*right);
      if (!a || !b) return std::nullopt;
      switch (kind) {
        case '+':
          left = *a + *b;
          break;
        case '-':
          left = *a - *b;
          break;
        case '*':
          left = *a * *b;
          break;
        default:
          left = *a / *b;
      }
    }
  }
  std::optional<Value> product() {
    return chain("*/", [this] { return operand(); });
  }
  std::optional<Value> sum() {
    return chain("+-", [this] { return product(); });
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// What a bare case under a declaration means: "4/-6 -> 2/-3" above
// reduce is the fraction reduced.
std::optional<Value> underDeclaration(const std::string& declaration,
                                      const Fraction& x) {
  Fraction y = x;
  if (declaration == "reduce") {
    y.reduce();
    return y;
  }
  if (declaration == "canonical") return x.canonical();
  if (declaration == "operator++") return ++y;
  if (declaration == "operator--") return --y;
  if (declaration == "to_string") return to_string(x);
  if (declaration == "double") return static_cast<double>(x);
  return std::nullopt;
}

// The name a declaration line declares: "void reduce();" -> "reduce",
// "Fraction operator++();" -> "operator++".
std::string declaredName(const std::string& line) {
  const std::size_t open = line.find('(');
  if (open == std::string::npos) return "";
  std::size_t start = open;
  while (start > 0 && line[start - 1] != ' ' && line[start - 1] != '&' &&
         line[start - 1] != '*') {
    --start;
  }
  return line.substr(start, open - start);
}

struct Case {
  std::string text;      // as the manual writes it
  std::string expected;  // the result, as shown()
  std::string worked;    // what the library gives, as shown()
  std::string operation;
};

// Every case the manual's comments hold that this reads, by comment
// block: each "->" with the longest expression before it and the
// longest result after it. "a -> b -> c" expects c.
std::vector<Case> casesOf(const std::string& header) {
  std::vector<Case> cases;
  std::istringstream lines(header);
  std::string line, block;
  const auto finish = [&](const std::string& next_line) {
    const std::string declaration = declaredName(next_line);
    std::size_t arrow = 0;
    std::size_t chained_from = std::string::npos;
    while ((arrow = block.find(" -> ", arrow)) != std::string::npos) {
      // The longest expression that ends at the arrow.
      std::optional<Value> worked;
      std::string text;
      std::size_t text_start = arrow;
      for (std::size_t start = 0; start < arrow; ++start) {
        if (start > 0 && block[start - 1] != ' ' && block[start - 1] != '(') {
          continue;
        }
        const std::string candidate = block.substr(start, arrow - start);
        worked = Reader(candidate).expression();
        if (worked) {
          text = candidate;
          text_start = start;
          break;
        }
      }
      // The longest result that starts after it, up to a comma, a
      // semicolon, a stop, or a bracket that closes a note.
      const std::size_t from = arrow + 4;
      std::optional<Value> expected;
      for (std::size_t end = block.size(); end > from; --end) {
        if (end < block.size() && std::string_view(",;. )").find(block[end]) ==
                                      std::string_view::npos) {
          continue;
        }
        expected = Reader(block.substr(from, end - from)).result();
        if (expected) break;
      }
      // "a -> b -> c": this arrow's left side is the last one's result.
      const bool continues =
          chained_from != std::string::npos && text_start == chained_from + 4;
      if (continues && expected && !cases.empty()) {
        cases.back().expected = shown(*expected);
      } else if (worked && expected) {
        std::string operation = declaration;
        if (Reader(text).isLiteral()) {
          // A bare fraction: the declaration's operation on it.
          worked =
              std::holds_alternative<Fraction>(*worked)
                  ? underDeclaration(declaration, std::get<Fraction>(*worked))
                  : std::nullopt;
        } else if (const std::size_t open = text.find('(');
                   open != std::string::npos && open > 0 &&
                   std::isalpha(static_cast<unsigned char>(text[0])) != 0) {
          operation = text.substr(0, open);
        } else {
          operation = "operators";
        }
        if (worked) {
          cases.push_back({text, shown(*expected), shown(*worked), operation});
        }
      }
      chained_from = arrow;
      arrow += 4;
    }
    block.clear();
  };
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos && line.compare(start, 2, "//") == 0) {
      std::string words = line.substr(start + 2);
      if (!words.empty() && words[0] == ' ') words.erase(0, 1);
      block += (block.empty() ? "" : " ") + words;
    } else if (!block.empty()) {
      finish(line);
    }
  }
  return cases;
}

TEST(DocumentedResultsTest, EveryWorkedCaseOfTheManualHolds) {
  std::ifstream file(FRACTION_HEADER);
  ASSERT_TRUE(file) << FRACTION_HEADER;
  std::ostringstream text;
  text << file.rdbuf();
  const std::vector<Case> cases = casesOf(text.str());
  std::map<std::string, int> per_operation;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " -> " + c.expected);
    EXPECT_EQ(c.worked, c.expected);
    ++per_operation[c.operation];
  }
  const std::set<std::string> operations = {
      "reduce",         "canonical",       "operator++",
      "operator--",     "to_string",       "abs",
      "subtract",       "floor",           "ceil",
      "trunc",          "round",           "pow",
      "fromParts",      "fromDouble",      "checkedSum",
      "checkedProduct", "checkedQuotient", "limitDenominator",
      "Fraction",       "operators"};
  for (const std::string& operation : operations) {
    EXPECT_GT(per_operation[operation], 0)
        << "no worked case of " << operation << " was read";
  }
}

}  // namespace
