// The owner of the test programs' shared precompiled header: built like a test program, so
// that the header it precompiles is accepted by all of them.
int main() { return 0; }
