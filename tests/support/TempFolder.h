#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
// Windows's own calls for a test folder (win32/TempFolder.cpp): the temporary folder in its long form, as the
// system gives names back, and a removal through paths of any length that takes read-only files too.
std::filesystem::path SystemTemporaryFolder();
void RemoveFolderTree(const std::filesystem::path& folder);
#endif

// A folder of its own for one test under the user's temporary folder, the user's alone, gone afterwards with
// all it holds (read-only files and, on Windows, paths of any length too). Its path is UTF-8, as the layer's.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        std::filesystem::path folder;
        do
            folder = Temporary() / ("quickshelf-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(folder));
#ifdef _WIN32
        const std::u8string name = folder.u8string();
        path_.assign(name.begin(), name.end());
#else
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        path_ = folder.string();
#endif
    }
    ~TempFolder() {
#ifdef _WIN32
        RemoveFolderTree(std::u8string(path_.begin(), path_.end()));
#else
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
#endif
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
#ifdef _WIN32
    static std::filesystem::path Temporary() { return SystemTemporaryFolder(); }
#else
    static std::filesystem::path Temporary() { return std::filesystem::temp_directory_path(); }
#endif

    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
