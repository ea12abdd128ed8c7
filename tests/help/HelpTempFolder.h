#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh folder under the system temp folder, removed with everything in it.
class HelpTempFolder {
public:
    HelpTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zommel-help-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~HelpTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    HelpTempFolder(const HelpTempFolder&) = delete;
    HelpTempFolder& operator=(const HelpTempFolder&) = delete;

    std::filesystem::path file(const std::string& name) const { return m_path / name; }

    std::filesystem::path write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path target = file(name);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << bytes;
        return target;
    }

private:
    std::filesystem::path m_path;
};
