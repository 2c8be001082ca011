// placeholder, replaced by the real computation
extern "C" __attribute__((visibility("default"))) double COMPUTESZA(int, int, int, double, double, double) { return 0; }
