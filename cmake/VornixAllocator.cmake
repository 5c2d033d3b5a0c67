# vornix_use_allocator(TARGET)
# The programs, the tests and the benchmarks allocate through mimalloc. A report's
# transformation builds two trees of some hundred thousand small nodes and frees them again;
# glibc's allocator took about a third of a report's time over that, most of it merging the
# freed chunks back together and, once a second thread has run, taking its arena lock. Linked
# before the C library, mimalloc takes over malloc, free and operator new for the whole process,
# libxml2 and Qt included. Left out under the sanitizers, which bring an allocator of their own.
option(VORNIX_MIMALLOC "Allocate through mimalloc" ON)
if(VORNIX_SANITIZE OR VORNIX_FUZZ)
  set(VORNIX_MIMALLOC OFF)
endif()
if(VORNIX_MIMALLOC)
  find_package(mimalloc 2.0 CONFIG REQUIRED)
endif()

function(vornix_use_allocator target)
  if(VORNIX_MIMALLOC)
    # Kept as a dependency even where the linker drops libraries that nothing names.
    target_link_libraries(${target} PRIVATE -Wl,--push-state,--no-as-needed mimalloc -Wl,--pop-state)
  endif()
endfunction()
