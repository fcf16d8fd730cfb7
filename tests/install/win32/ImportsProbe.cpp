// A program that needs a DLL of our own beside it: the imports check must name that DLL.
__declspec(dllimport) int ImportsProbeAnswer();

int main() { return ImportsProbeAnswer() == 42 ? 0 : 1; }
