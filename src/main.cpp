#include "core/entry_point.h"

int main(int argc, char** argv) {
  std::vector<orbisk::Subprovider> products = {};
  return orbisk::Main(argc, argv, std::move(products));
}
