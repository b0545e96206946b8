// Compiled into every program of a sanitizer or fuzzing build
// (HIRYO_SANITIZE, HIRYO_FUZZ): what the leak checker ignores, so that a run
// needs no LSAN_OPTIONS.

// Leaks inside the system's libraries and their drivers, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libSDL2_ttf\n"
           "leak:libSDL2_mixer\n"
           "leak:libSDL2_image\n"
           "leak:libfontconfig\n"
           "leak:libdbus\n"
#ifdef HIRYO_FUZZ_LIBFUZZER
           // The fuzzers open damaged archives, and libzip 1.7 loses the
           // layers it built for an archived file whose opening fails (it
           // returns no handle to close). Its own frames carry no frame
           // pointers, so only the library's name matches; the tests keep
           // checking libzip's allocations.
           "leak:libzip.so\n"
#endif
        ;
}

// No table of the suppressions used at exit; LSAN_OPTIONS still overrides.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
