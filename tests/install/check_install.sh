#!/usr/bin/env bash
# Install a build into a temporary prefix, then build and run a consumer program against the
# installed tree twice: through find_package(qarn CONFIG) and through pkg-config.  Also checks
# the SONAME and that the installed tool runs.
#   check_install.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
rm -rf "$3" && mkdir -p "$3"
build=$(realpath "$1") source=$(realpath "$2") work=$(realpath "$3")
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

library=$(find "$prefix" -name 'libqarn.so.*.*.*' | head -n 1)
[ -n "$library" ] || { echo "no versioned libqarn.so installed"; exit 1; }
soname=$(readelf -d "$library" | sed -n 's/.*Library soname: \[\(.*\)\].*/\1/p')
[ "$soname" = "libqarn.so.0" ] || { echo "SONAME is '$soname', expected libqarn.so.0"; exit 1; }
echo "installed $(basename "$library") with SONAME $soname"

"$prefix/bin/qarn" --help >/dev/null || { echo "the installed qarn tool does not run"; exit 1; }

# CMake: find_package(qarn CONFIG) and the target qarn::qarn.
cmake -S "$source/tests/install" -B "$work/cmake-consumer" -DCMAKE_PREFIX_PATH="$prefix" >"$work/consumer.log"
cmake --build "$work/cmake-consumer" >>"$work/consumer.log"
"$work/cmake-consumer/consumer"

# pkg-config: the flags of qarn.pc.
libdir=$(dirname "$library")
flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs qarn)
c++ -std=c++17 "$source/tests/install/consumer.cpp" $flags -Wl,-rpath,"$libdir" -o "$work/pkg-config-consumer"
"$work/pkg-config-consumer"
