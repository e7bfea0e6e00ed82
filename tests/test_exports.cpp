// The built shared library as a host sees it: every name of the public headers, qarn.h and the
// plain C interface qarn_c.h, is found by the dynamic loader, and nothing else is exported.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

// The names declared on a header's lines that start with `prefix`: the identifier before the
// first '(' or '[' of the line.
std::set<std::string> declaredNames(const std::string& path, const std::string& prefix) {
    std::ifstream in(path);
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        size_t end = line.find_first_of("([");
        if (end == std::string::npos) continue;
        while (end > 0 && line[end - 1] == ' ') --end;
        size_t begin = end;
        while (begin > 0 && (std::isalnum(static_cast<unsigned char>(line[begin - 1])) || line[begin - 1] == '_'))
            --begin;
        names.insert(line.substr(begin, end - begin));
    }
    return names;
}

// qarn_c.h sits beside qarn.h.
std::string cHeaderPath() {
    const std::string path = QARN_HEADER_PATH;
    return path.substr(0, path.size() - std::strlen("qarn.h")) + "qarn_c.h";
}

// The QARN_API names of qarn.h and the QARN_C_API names of qarn_c.h.
std::set<std::string> headerExports() {
    std::set<std::string> names = declaredNames(QARN_HEADER_PATH, "QARN_API ");
    const std::set<std::string> plain = declaredNames(cHeaderPath(), "QARN_C_API ");
    names.insert(plain.begin(), plain.end());
    return names;
}

struct Library {
    void* handle = dlopen(QARN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (handle) dlclose(handle);
    }
};

TEST(Exports, EveryHeaderNameIsFoundByTheLoader) {
    const std::set<std::string> names = headerExports();
    ASSERT_GE(names.size(), 7u);
    for (const char* expected : {"qarn_error", "qarn_errors", "dt_1620", "newDT", "UniVar", "Classel", "Posvel"})
        EXPECT_EQ(names.count(expected), 1u) << expected;
    // The two headers declare different names: the C interface's first and last, a batch form,
    // and none of qarn.h's.
    const std::set<std::string> plain = declaredNames(cHeaderPath(), "QARN_C_API ");
    for (const char* expected : {"qarn_version", "qarn_last_error", "qarn_planet_batch", "qarn_delta_t_table"})
        EXPECT_EQ(plain.count(expected), 1u) << expected;
    for (const std::string& name : declaredNames(QARN_HEADER_PATH, "QARN_API "))
        EXPECT_EQ(plain.count(name), 0u) << name << " is declared by both headers";
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    for (const std::string& name : names) EXPECT_NE(dlsym(lib.handle, name.c_str()), nullptr) << name;
}

TEST(Exports, NoOtherNamesAreExported) {
    const std::string command = std::string(QARN_NM) + " -D --defined-only " + QARN_LIBRARY_PATH;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[900];
        if (std::sscanf(line, "%63s %7s %899s", address, type, name) == 3) {
            std::string n = name;
            const size_t at = n.find('@');  // version tags
            exported.insert(at == std::string::npos ? n : n.substr(0, at));
        }
    }
    ASSERT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(exported, headerExports());
}

TEST(Exports, DataObjectsAndFunctionsWorkThroughTheLoader) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    const char* error = static_cast<const char*>(dlsym(lib.handle, "qarn_error"));
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, "");  // empty at load
    auto texts = static_cast<const char* const*>(dlsym(lib.handle, "qarn_errors"));
    ASSERT_NE(texts, nullptr);
    EXPECT_STREQ(texts[0], "OK");
    EXPECT_STREQ(texts[1], "No solution found\nin Universal Variables");
    auto table = static_cast<const int*>(dlsym(lib.handle, "dt_1620"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0], 12400);
    EXPECT_EQ(table[395], 7800);
    auto deltaT = reinterpret_cast<double (*)(double)>(dlsym(lib.handle, "newDT"));
    ASSERT_NE(deltaT, nullptr);
    EXPECT_EQ(deltaT(2456658.5), 73.0);
}

}  // namespace
