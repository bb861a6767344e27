// The binding's namespace table, defined exactly once in the program: the runtime refers to it
// by name, and every context of the binding installs it.
#include "Service.nsmap"
