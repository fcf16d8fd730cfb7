// A DLL of our own, which a program that imports it must not be shipped without.
__declspec(dllexport) int ImportsProbeAnswer() { return 42; }
