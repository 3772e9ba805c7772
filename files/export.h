// FRACTION_FILES_API marks what the file layer gives the program and the
// tests beyond the library itself. A shared build exports these names from
// libfraction beside its public interface, so that the program calls the
// library's one copy of the layer and sees its one error category; in a
// static build they stay hidden, as every internal name of the library is,
// from a shared library of its user's that takes it in.
// Internal: the library and the program share it, its users do not see it.

#ifndef FILES_EXPORT_H_
#define FILES_EXPORT_H_

#if !defined(FRACTION_SHARED)
#define FRACTION_FILES_API
#elif defined(_WIN32) && defined(FRACTION_BUILDING)
#define FRACTION_FILES_API __declspec(dllexport)
#elif defined(_WIN32)
#define FRACTION_FILES_API __declspec(dllimport)
#elif defined(__GNUC__)
#define FRACTION_FILES_API __attribute__((visibility("default")))
#else
#define FRACTION_FILES_API
#endif

#endif  // FILES_EXPORT_H_
