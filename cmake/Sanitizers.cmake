if(NIMBRELA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NIMBRELA_FUZZ)
  # Coverage instrumentation for the whole build, so the fuzzers are guided through the core.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
