// hexmarch: the client executable. Replaced by the real frame loop.
int main() { return 0; }
