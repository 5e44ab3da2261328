// LeakSanitizer's suppressions for this test program. glibc keeps the LOCPATH list that
// setlocale builds with __argz_add_sep for the rest of the process without a pointer the scan
// can see; the settings tests load a locale with a decimal comma from their own LOCPATH.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}
