// A loadable binary that is not a plug-in: it exports something, but not GetPlugIn.
#if defined(_WIN32)
extern "C" __declspec(dllexport) int NotAPlugIn() { return 0; }
#else
extern "C" __attribute__((visibility("default"))) int NotAPlugIn() { return 0; }
#endif
