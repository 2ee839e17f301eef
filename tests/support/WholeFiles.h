// Whole files read and written at once, for tests that give a program its input or check what it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// The file's bytes; "" when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where an empty file is an answer, "" cannot also stand for no file at all.
inline std::string readFileOrMissing(const std::string& path) {
    return std::ifstream(path, std::ios::binary).is_open() ? readFile(path) : std::string("<missing>");
}

// False when the file could not be written whole.
inline bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

// For a file deep in a fresh folder, whose folders nobody made yet.
inline bool writeFileWithFolders(const std::string& path, const std::string& bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return writeFile(path, bytes);
}
