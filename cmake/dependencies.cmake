# The outside libraries; packages.txt names the Debian packages that hold them.

find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets PrintSupport Sql Network Test)
# Only the input helpers of Qt Test are used; its folder definitions would keep checkouts from sharing a cache.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(Gsf REQUIRED IMPORTED_TARGET libgsf-1)
pkg_check_modules(Md REQUIRED IMPORTED_TARGET libmd)
pkg_check_modules(Nettle REQUIRED IMPORTED_TARGET nettle)
# The ODBC calls that Qt's driver doesn't offer, made on its handle.
pkg_check_modules(Odbc REQUIRED IMPORTED_TARGET odbc)
find_library(ZINT_LIBRARY zint REQUIRED)
