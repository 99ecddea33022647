/*
 * Keeps a file name and passes each read and write of a section's key to the backend. Integers
 * travel as text, parsed on reading and formatted on writing, so both kinds share one store. A
 * failed write raises Exception; a read that finds nothing falls back to the caller's default.
 */
#include "platform/TIniFile.h"

#include "platform/Backend.h"
#include "platform/Exception.h"
#include "platform/IntegerText.h"

// Each backend reads and writes the file by its system's rules; the rest is the same everywhere.

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    return Backend::ReadProfileValue(fileName_, section, key, def);
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                              int32_t def) const {
    // Any text that ParseProfileInteger does not accept yields def.
    return ParseProfileInteger(ReadString(section, key, "")).value_or(def);
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    if (!Backend::WriteProfileValue(fileName_, section, key, value)) {
        throw Exception(fileName_ + " に書き込めません");
    }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
    WriteString(section, key, FormatProfileInteger(value));
}
