# Every dependency is a distribution package; scripts/setup installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# OpenAL Soft: positional voices and the output limiter (the browser and Android builds have an
# OpenAL of their own); CMake's module gives OpenAL::OpenAL.
find_package(OpenAL REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# The distribution's stb library holds the image reader and writer implementations.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Bullet's own CMake config is broken on this distribution; pkg-config is reliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recast INTERFACE)
target_include_directories(recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast INTERFACE ${RECAST_DetourCrowd_LIBRARY} ${RECAST_Detour_LIBRARY}
                      ${RECAST_Recast_LIBRARY})

if(ZORVA_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(ZORVA_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
