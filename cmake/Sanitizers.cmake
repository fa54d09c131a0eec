# Sanitized builds for the tests of a suite whose three programs all run work on threads.
#   SUITE_SANITIZE:        AddressSanitizer + UndefinedBehaviorSanitizer (`./run tests` runs the
#                          whole test suite once in such a build, in build-sanitize/)
#   SUITE_THREAD_SANITIZE: ThreadSanitizer, for the tests of the threaded layers (README)
if(SUITE_SANITIZE AND SUITE_THREAD_SANITIZE)
  message(FATAL_ERROR "SUITE_SANITIZE and SUITE_THREAD_SANITIZE cannot be combined")
endif()
if(SUITE_SANITIZE)
  # Undefined behaviour ends the test that hit it instead of scrolling past in its output.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SUITE_THREAD_SANITIZE)
  add_compile_options(-fsanitize=thread)
  add_link_options(-fsanitize=thread)
endif()
