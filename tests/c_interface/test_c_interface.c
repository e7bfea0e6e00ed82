/*
 * libqarn.so as a C host sees it: loaded by path with dlopen, every function of qarn_c.h found
 * with dlsym (and no name on the header's QARN_C_API lines left out of the table), then the
 * checks of c_interface_checks.c.  Prints "N passed, N failed" and exits non-zero on any failure.
 */
#define _POSIX_C_SOURCE 200809L

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "c_interface_checks.h"

static void* lookup(void* library, const char* name) { return dlsym(library, name); }

/* The names declared on the header's QARN_C_API lines (the identifier before the first '('):
 * each is in the table, and the table holds no other. */
static void header_names(void) {
    FILE* in = fopen(QARN_C_HEADER_PATH, "r");
    char line[512];
    int declared = 0, k;
    check(in != NULL, "open %s", QARN_C_HEADER_PATH);
    if (in == NULL) return;
    while (fgets(line, sizeof line, in) != NULL) {
        char* end = strchr(line, '(');
        char* begin;
        int found = 0;
        if (strncmp(line, "QARN_C_API ", 11) != 0 || end == NULL) continue;
        while (end > line && end[-1] == ' ') --end;
        *end = '\0';
        begin = end;
        while (begin > line && (begin[-1] == '_' || (begin[-1] >= 'a' && begin[-1] <= 'z') ||
                                (begin[-1] >= 'A' && begin[-1] <= 'Z') || (begin[-1] >= '0' && begin[-1] <= '9')))
            --begin;
        for (k = 0; k < QARN_C_FUNCTION_COUNT; ++k) found = found || strcmp(qarn_c_name(k), begin) == 0;
        check(found, "%s, declared in qarn_c.h, is not bound by the tests", begin);
        ++declared;
    }
    fclose(in);
    check(declared == QARN_C_FUNCTION_COUNT, "qarn_c.h declares %d functions, the tests bind %d", declared,
          (int)QARN_C_FUNCTION_COUNT);
}

int main(void) {
    QarnC api;
    QarnH exports;
    QarnPaths paths = {NULL, NULL, NULL, NULL};
    char folder[] = "/tmp/qarn_c_interface_XXXXXX", missing[80], no_unix[80];
    struct stat info;
    void* library = dlopen(QARN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    check(library != NULL, "dlopen(%s): %s", QARN_LIBRARY_PATH, library != NULL ? "" : dlerror());
    if (library == NULL) return finish();
    header_names();
    if (qarn_c_bind(&api, &exports, library, lookup) != 0) return finish();

    /* The DE405 pair of the data folder, read in place; a temporary folder for a path where no
     * file is and for a second name of the ephemeris whose path holds no "UNIX". */
    check(mkdtemp(folder) != NULL, "mkdtemp");
    sprintf(missing, "%s/missing/UNIX.405", folder);
    sprintf(no_unix, "%s/de405.eph", folder);
    paths.missing = missing;
    if (stat(QARN_DATA_DIR "/jpl/UNIX.405", &info) == 0 && stat(QARN_DATA_DIR "/jpl/TESTPO.405", &info) == 0) {
        paths.ephemeris = QARN_DATA_DIR "/jpl/UNIX.405";
        paths.test_file = QARN_DATA_DIR "/jpl/TESTPO.405";
        if (strstr(no_unix, "UNIX") == NULL && symlink(paths.ephemeris, no_unix) == 0) paths.no_unix = no_unix;
    }

    run_c_interface_checks(&api, &exports, &paths);

    unlink(no_unix);
    rmdir(folder);
    dlclose(library);
    return finish();
}
