// Test support: everything under a folder, so that a test can say that a
// run changed nothing there (or only what it names): each entry's kind, a
// file's bytes, a link's target, without following any link.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace norwelt::test {

using Tree = std::map<std::string, std::string>;

inline Tree TreeOf(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  Tree tree;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& path = it->path();
    std::string& seen = tree[fs::relative(path, root).generic_string()];
    const fs::file_status status = fs::symlink_status(path);
    switch (status.type()) {
      case fs::file_type::symlink:
        seen = "link to " + fs::read_symlink(path).generic_string();
        break;
      case fs::file_type::directory:
        seen = "folder";
        break;
      case fs::file_type::regular: {
        std::ifstream in(path, std::ios::binary);
        seen = "file " + std::to_string(fs::hard_link_count(path)) + ": " +
               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        break;
      }
      case fs::file_type::fifo:
        seen = "fifo";
        break;
      default:
        seen = "other";
        break;
    }
  }
  return tree;
}

}  // namespace norwelt::test
