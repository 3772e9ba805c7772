// FRACTION_API marks what libfraction gives its users. A shared build
// exports these names alone (everything else is hidden); a static build
// needs no marks on Windows, and on other systems the mark does nothing
// there.

#ifndef FRACTION_EXPORT_H_
#define FRACTION_EXPORT_H_

#if defined(_WIN32)
#if defined(FRACTION_SHARED) && defined(FRACTION_BUILDING)
#define FRACTION_API __declspec(dllexport)
#elif defined(FRACTION_SHARED)
#define FRACTION_API __declspec(dllimport)
#else
#define FRACTION_API
#endif
#elif defined(__GNUC__)
#define FRACTION_API __attribute__((visibility("default")))
#else
#define FRACTION_API
#endif

#endif  // FRACTION_EXPORT_H_
