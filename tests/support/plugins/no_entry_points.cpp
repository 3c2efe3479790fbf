// A library that loads but offers none of the entry points that the program looks for.

extern "C" void Unrelated() {}
