# Warnings for our own code; third-party headers come in as system includes and stay quiet.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                    -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2)
if(SUITE_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
