// What the Windows test programs share: a check that counts, the closing line, and the lookup
// of a DLL export as the type the header gives it.
#ifndef QARN_TESTS_WINDOWS_CHECK_H
#define QARN_TESTS_WINDOWS_CHECK_H

#include <windows.h>

#include <cstdio>
#include <string>

namespace windows_check {

inline int passed = 0, failed = 0;

inline void check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

// Print "N passed, N failed" and return the program's exit status.
inline int finish() {
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

// An exported function or data object of the DLL by name.
template <typename T>
T exported(HMODULE dll, const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

}  // namespace windows_check

#endif
