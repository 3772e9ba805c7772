// The marks that decide what libfraction gives a program or library that
// links it, and nothing more:
//  - FRACTION_API, on each public function the library defines: exported
//    by a shared build (FRACTION_SHARED), where everything else is hidden;
//    hidden in a static build on ELF systems, so that a user's shared
//    library that takes libfraction.a in exports none of its names.
//  - FRACTION_LOCAL, on each function defined inline: hidden in a static
//    build on ELF systems, so that a user's copy of one is not exported
//    from their shared library either. Nothing otherwise. It marks no
//    type: GCC warns of every type of a user's that has a field of a
//    hidden type.
// Windows exports nothing that is not marked, so there the marks are the
// DLL's imports and exports alone.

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
#define FRACTION_LOCAL
#elif defined(__GNUC__) && defined(FRACTION_SHARED)
#define FRACTION_API __attribute__((visibility("default")))
#define FRACTION_LOCAL
#elif defined(__GNUC__)
#define FRACTION_API __attribute__((visibility("hidden")))
#define FRACTION_LOCAL __attribute__((visibility("hidden")))
#else
#define FRACTION_API
#define FRACTION_LOCAL
#endif

#endif  // FRACTION_EXPORT_H_
