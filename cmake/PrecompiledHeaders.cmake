# Precompiled headers: the standard library, JSON and GLM headers nearly every source reads,
# compiled once for the libraries (zorva_pch) and once for the tests (zorva_test_pch, with
# GoogleTest), and reused by every target of that kind. The header holds no macro a target
# defines, so one header serves targets whose definitions differ. GCC only: clang is handed its
# header by an absolute path the compiler cache cannot make relative, so a clang build with one
# would share no compile with another clone's.
option(ZORVA_PCH "Reuse precompiled headers across targets (GCC)" ON)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(ZORVA_PCH OFF)
endif()

set(ZORVA_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <variant> <vector> <nlohmann/json.hpp> <glm/glm.hpp>
    <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>)

# zorva_pch_donor(NAME [HEADERS ...] [LINK ...]): an empty library whose only work is the
# precompiled header other targets reuse; LINK brings the compile definitions they share.
function(zorva_pch_donor name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINK" ${ARGN})
  if(NOT ZORVA_PCH)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_donor.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "")
  endif()
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_precompile_headers(${name} PRIVATE ${ZORVA_PCH_HEADERS} ${ARG_HEADERS})
endfunction()

# zorva_use_pch(TARGET DONOR): TARGET's sources start from DONOR's precompiled header. GCC 12
# then reports std::string's memcpy, inlined from the header, as reading or writing out of bounds
# (its bug 105329, hidden in a plain build because the copy sits in a system header): those
# object-size checks are off there; the sanitizer build checks the same accesses at run time.
function(zorva_use_pch target donor)
  if(ZORVA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${donor})
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-stringop-overread)
  endif()
endfunction()
