// The software GL driver keeps caches (compiled shaders, its code generator's memory) that it
// never frees before the process ends. They are the driver's, not ours, so the leak checker is
// told to leave them out; a leak in our own code still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}
