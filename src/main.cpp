#include "core/entry_point.h"
#include "products.h"

int main(int argc, char** argv) { return orbisk::Main(argc, argv, orbisk::Products()); }
