// A file that includes a header of the menus layer. The build's layer tests
// compile it with the include path of a lower layer, where it must fail, and
// with the menus layer's own, where it must build.
#include "menus/menu_loop.h"

int main() { return 0; }
