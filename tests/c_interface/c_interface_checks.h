/*
 * The checks of the plain C interface that a C host runs on Linux (libqarn.so through dlopen)
 * and on Windows (qarn.dll through LoadLibrary): each program binds the functions its own way,
 * names its files, and then runs these.
 */
#ifndef QARN_TESTS_C_INTERFACE_CHECKS_H
#define QARN_TESTS_C_INTERFACE_CHECKS_H

#include "qarn_c_binding.h"

/* The files of the JPL checks.  ephemeris is NULL when the data folder is absent: the JPL checks
 * are then skipped.  no_unix, when not NULL, is another name of the ephemeris whose path holds no
 * "UNIX". */
typedef struct QarnPaths {
    const char* ephemeris;  /* DE405 excerpt, JPL's binary layout (UNIX.405) */
    const char* test_file;  /* JPL's test file of the same ephemeris (TESTPO.405) */
    const char* missing;    /* a path where no file is */
    const char* no_unix;
} QarnPaths;

/* Count a check; print the failed ones (printf-style description). */
void check(int ok, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

/* Print "N passed, N failed"; the program's exit status. */
int finish(void);

/* Every check, in an order that starts with the library fresh (no failure yet, no JPL file). */
void run_c_interface_checks(const QarnC* api, const QarnH* exports, const QarnPaths* paths);

#endif
