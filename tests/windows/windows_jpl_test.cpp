// The JPL reader of qarn.dll as a Windows host sees it, on the DE405 pair of the data folder
// (copied to a temporary folder first): the header report, JPL's self-test read in text mode,
// a state, and the std::out_of_range of JPLtst caught across the DLL boundary.
// Prints "N passed, N failed" and exits non-zero on any failure.
#include <windows.h>

#include "windows_check.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace windows_check;

namespace {

// A POSIX path of the build machine as Wine sees it (drive Z: is the root).
std::string windowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

int main() {
    const std::string data = windowsPath(QARN_DATA_DIR);
    if (GetFileAttributesA(data.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("data folder %s is absent: the JPL test is skipped\n", data.c_str());
        std::printf("0 passed, 0 failed\n");
        return 0;
    }
    HMODULE dll = LoadLibraryA("qarn.dll");
    check(dll != nullptr, "LoadLibrary(qarn.dll)");
    if (!dll) {
        return finish();
    }
    typedef bool (*OpenFn)(const char*);
    typedef bool (*EphFn)(std::vector<double>&, int, int, double*);
    typedef bool (*BlockFn)(std::vector<double>&, double (*)[3]);
    typedef const char* (*ReportFn)();
    auto open = exported<OpenFn>(dll, "JPLopen");
    auto eph = exported<EphFn>(dll, "JPLeph");
    auto block = exported<BlockFn>(dll, "blockJPL");
    auto constants = exported<ReportFn>(dll, "Constants");
    auto selfTest = exported<ReportFn>(dll, "JPLtst");
    const char* error = exported<const char*>(dll, "qarn_error");
    check(open && eph && block && constants && selfTest && error, "the JPL exports");
    if (!(open && eph && block && constants && selfTest && error)) {
        return finish();
    }

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "qarn_jpl_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string ephemeris = folder + "\\UNIX.405", test = folder + "\\TESTPO.405", plain = folder + "\\de.405";
    check(CopyFileA((data + "\\jpl\\UNIX.405").c_str(), ephemeris.c_str(), FALSE) &&
              CopyFileA((data + "\\jpl\\TESTPO.405").c_str(), test.c_str(), FALSE) &&
              CopyFileA(ephemeris.c_str(), plain.c_str(), FALSE),
          "copy the DE405 pair");

    check(!open(ephemeris.c_str()), std::string("JPLopen: ") + error);
    const std::string report = constants();
    check(report.find("Length of file                  3835824 bytes\r\n") != std::string::npos &&
              report.find("Coeffs per block                   1018\r\n") != std::string::npos &&
              report.find("This ephemeris has 156 ephemeris constants.\r\n") != std::string::npos,
          "Constants: the DE405 header");

    // TESTPO.405 is read in text mode here: its CR LF lines end in LF alone.
    const std::string tested = std::string(selfTest()).substr(report.size());
    const int lines = countOf(tested, "\r\n") - 1 - countOf(tested, "WARNING");
    check(lines == 494, "JPLtst: 494 lines, not " + std::to_string(lines));
    check(countOf(tested, "WARNING") == 0, "JPLtst: no warning");

    std::vector<double> t = {2451545.0, 0.0};
    double mars[6];
    check(!eph(t, 4, 11, mars) && std::fabs(mars[0] - 1.3907159218324048) < 1e-12, "JPLeph: Mars at J2000.0");
    double rows[10][3];
    check(!block(t, rows) && std::fabs(rows[4][0] - mars[0] - rows[0][0]) < 1e-12, "blockJPL: Mars at J2000.0");
    std::vector<double> late = {2470000.5, 0.0};
    check(eph(late, 4, 11, mars) && std::strcmp(error, "JPLeph : Date out of range") == 0, "JPLeph: out of range");

    check(!open(plain.c_str()), "JPLopen of a path without UNIX");
    bool thrown = false;
    try {
        selfTest();
    } catch (const std::out_of_range&) {
        thrown = true;
    }
    check(thrown, "JPLtst: std::out_of_range for a path without UNIX, caught by the host");

    open("");  // closes the file, so that the folder can be removed
    DeleteFileA(ephemeris.c_str());
    DeleteFileA(test.c_str());
    DeleteFileA(plain.c_str());
    RemoveDirectoryA(folder.c_str());
    FreeLibrary(dll);
    return finish();
}
