# Project-wide compiler flags: warnings for everyone, sanitizers for the asan preset.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter)
if(PELAVO_WERROR)
  add_compile_options(-Werror)
endif()

if(PELAVO_SANITIZE)
  set(PELAVO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${PELAVO_SANITIZER_FLAGS})
  add_link_options(${PELAVO_SANITIZER_FLAGS})
endif()

# Declares a GoogleTest executable from every source in a test folder, registered with CTest under a label.
function(pelavo_add_test_folder name label)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${label}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()
