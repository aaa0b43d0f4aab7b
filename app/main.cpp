#include <cstdio>
int main() { std::puts("{\"frames\":0,\"gameTime\":0}"); return 0; }
