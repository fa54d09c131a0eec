# Imported targets for the stack the three programs share.
#   wx::base   wxBase only (no GUI): for cores that use wxString or wx files
#   wx::gui    wxBase + wxCore (GTK 3): for windows
#   suite::asio, suite::tinyxml2, suite::serialport, OpenSSL::Crypto, GTest::*

find_program(WX_CONFIG NAMES wx-config REQUIRED)

function(suite_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE link OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  separate_arguments(link UNIX_COMMAND "${link}")
  set(includes "")
  set(definitions "")
  set(options "")
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-I(.*)")
      list(APPEND includes "${CMAKE_MATCH_1}")
    elseif(flag MATCHES "^-D(.*)")
      list(APPEND definitions "${CMAKE_MATCH_1}")
    else()
      list(APPEND options "${flag}")
    endif()
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${includes})
  target_compile_definitions(${name} INTERFACE ${definitions})
  target_compile_options(${name} INTERFACE ${options})
  target_link_libraries(${name} INTERFACE ${link})
endfunction()

suite_wx_target(wx::base "base")
suite_wx_target(wx::gui "core,base")

find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(SERIALPORT REQUIRED IMPORTED_TARGET libserialport)
add_library(suite::tinyxml2 ALIAS PkgConfig::TINYXML2)
add_library(suite::serialport ALIAS PkgConfig::SERIALPORT)

# Standalone Asio, header only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(suite::asio INTERFACE IMPORTED GLOBAL)
target_include_directories(suite::asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(suite::asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(suite::asio INTERFACE Threads::Threads)
# GCC's null-dereference analysis trips over Asio's own scheduler once it is inlined into a
# user of it; the warning stays on for code that does not use Asio.
target_compile_options(suite::asio INTERFACE -Wno-null-dereference)
# Likewise, with the sanitizers GCC takes Asio's own coroutine-frame allocator and deallocator for
# a mismatched pair.
target_compile_options(suite::asio INTERFACE -Wno-mismatched-new-delete)

find_package(benchmark QUIET)

include(GoogleTest)
