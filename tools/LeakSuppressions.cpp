// Compiled into every program of a sanitizer build (HIRYO_SANITIZE): what
// the leak checker ignores, so that a run needs no LSAN_OPTIONS.

// Leaks inside the system's SDL libraries and their drivers, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libSDL2_ttf\n"
           "leak:libSDL2_mixer\n"
           "leak:libSDL2_image\n"
           "leak:libfontconfig\n"
           "leak:libdbus\n";
}

// No table of the suppressions used at exit; LSAN_OPTIONS still overrides.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
