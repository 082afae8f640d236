/*
 * Runs orbisk::Main over the products and ends with its result.
 */
#include "base/os.h"
#include "core/entry_point.h"
#include "products.h"

int main(int argc, char** argv) { orbisk::os::EndProcess(orbisk::Main(argc, argv, orbisk::Products())); }
