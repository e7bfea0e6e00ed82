/*
 * qarn.dll as a C host on Windows sees it: loaded with LoadLibrary, every function of qarn_c.h
 * found with GetProcAddress, then the checks of tests/c_interface (real values, batch forms,
 * failures, and DE405 from the data folder).  Prints "N passed, N failed" and exits non-zero on
 * any failure.
 */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "c_interface_checks.h"

static void* lookup(void* library, const char* name) {
    FARPROC function = GetProcAddress((HMODULE)library, name);
    void* symbol;
    memcpy(&symbol, &function, sizeof symbol);
    return symbol;
}

/* A POSIX path of the build machine as Wine sees it (drive Z: is the root). */
static void windows_path(const char* posix, char* out, size_t size) {
    size_t k = 0;
    if (posix[0] == '/' && size > 2) {
        out[k++] = 'Z';
        out[k++] = ':';
    }
    for (; *posix != '\0' && k + 1 < size; ++posix) out[k++] = *posix == '/' ? '\\' : *posix;
    out[k] = '\0';
}

int main(void) {
    QarnC api;
    QarnH exports;
    QarnPaths paths = {NULL, NULL, NULL, NULL};
    char data[MAX_PATH], ephemeris[MAX_PATH], test_file[MAX_PATH], temp[MAX_PATH], folder[MAX_PATH], missing[MAX_PATH],
        no_unix[MAX_PATH];
    HMODULE dll = LoadLibraryA("qarn.dll");
    check(dll != NULL, "LoadLibrary(qarn.dll)");
    if (dll == NULL) return finish();
    if (qarn_c_bind(&api, &exports, (void*)dll, lookup) != 0) return finish();

    /* The DE405 pair of the data folder, read in place; a temporary folder for a path where no
     * file is and for a copy of the ephemeris whose path holds no "UNIX". */
    windows_path(QARN_DATA_DIR, data, sizeof data);
    GetTempPathA(sizeof temp, temp);
    sprintf(folder, "%sqarn_c_%lu", temp, (unsigned long)GetCurrentProcessId());
    CreateDirectoryA(folder, NULL);
    sprintf(missing, "%s\\missing\\UNIX.405", folder);
    sprintf(no_unix, "%s\\de405.eph", folder);
    sprintf(ephemeris, "%s\\jpl\\UNIX.405", data);
    sprintf(test_file, "%s\\jpl\\TESTPO.405", data);
    paths.missing = missing;
    if (GetFileAttributesA(ephemeris) != INVALID_FILE_ATTRIBUTES &&
        GetFileAttributesA(test_file) != INVALID_FILE_ATTRIBUTES) {
        paths.ephemeris = ephemeris;
        paths.test_file = test_file;
        if (strstr(no_unix, "UNIX") == NULL && CopyFileA(ephemeris, no_unix, FALSE)) paths.no_unix = no_unix;
    }

    run_c_interface_checks(&api, &exports, &paths);

    /* The checks end with a failed open, which closes the file: the copy can go. */
    DeleteFileA(no_unix);
    RemoveDirectoryA(folder);
    FreeLibrary(dll);
    return finish();
}
