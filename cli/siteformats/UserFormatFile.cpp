#include "siteformats/UserFormatFile.h"

#include "decoding/formats/FormatRowParser.h"
#include "platform/UserConfig.h"
#include "text/Utf8Text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <toml.hpp>
#include <vector>

namespace twdecode {

namespace {

// Tables keep their keys sorted, so that the same file always gives the same
// first fault.
using TomlValue = toml::basic_value<toml::discard_comments, std::map, std::vector>;
using Line = std::uint_least32_t;

// Thrown inside this file only, and caught by AddFormatFile.
struct FileFault {
    std::string message;
};

[[noreturn]] void FailAt(const std::string& file, Line line, const std::string& what) {
    throw FileFault{EscapedUtf8(file) + ", ligne " + std::to_string(line) + " : " + what};
}

// Where each key of one [[format]] table was written, for the messages.
struct RowLines {
    Line table = 1;
    std::map<std::string, Line> keys;
    std::map<std::string, std::vector<Line>> items;

    Line Of(const decoding::RowFault& fault) const {
        const auto items_ = items.find(fault.key);
        if (items_ != items.end() && fault.item < items_->second.size()) {
            return items_->second[fault.item];
        }
        const auto key = keys.find(fault.key);
        return key != keys.end() ? key->second : table;
    }
};

// A value's text as the file writes it ("0x40", "99999999999999999999").
std::string WrittenText(const TomlValue& value) {
    const toml::source_location where = value.location();
    const std::string& line = where.line_str();
    const std::size_t start = where.column() > 0 ? where.column() - 1 : 0;
    if (start >= line.size()) {
        return line;
    }
    return line.substr(start, where.region());
}

class TableReader {
public:
    TableReader(const std::string& file, const TomlValue& table) : file_(file) {
        lines_.table = table.location().line();
        std::vector<std::pair<Line, std::string>> byLine;
        for (const auto& [key, value] : table.as_table()) {
            byLine.emplace_back(value.location().line(), key);
        }
        std::sort(byLine.begin(), byLine.end());
        for (const auto& [line, key] : byLine) {
            lines_.keys[key] = line;
            Take(key, table.as_table().at(key));
        }
    }

    const decoding::FormatRow& Row() const { return row_; }
    const RowLines& Lines() const { return lines_; }

private:
    void Take(const std::string& key, const TomlValue& value) {
        static const std::map<std::string_view, std::string decoding::FormatRow::*> texts = {
            {"nom", &decoding::FormatRow::nom},
            {"description", &decoding::FormatRow::description},
            {"code_site", &decoding::FormatRow::code_site},
            {"numero_carte", &decoding::FormatRow::numero_carte},
            {"niveau", &decoding::FormatRow::niveau},
            {"oem", &decoding::FormatRow::oem},
            {"frequence", &decoding::FormatRow::frequence},
            {"source", &decoding::FormatRow::source},
        };
        static const std::map<std::string_view, std::vector<std::string> decoding::FormatRow::*>
            lists = {
                {"aliases", &decoding::FormatRow::aliases},
                {"controles", &decoding::FormatRow::controles},
                {"fixes", &decoding::FormatRow::fixes},
                {"exiges", &decoding::FormatRow::exiges},
            };
        const Line line = value.location().line();
        if (const auto text = texts.find(key); text != texts.end()) {
            if (!value.is_string()) {
                FailAt(file_, line, key + " : attendu un texte entre guillemets");
            }
            // A row's empty text means the key is absent: written in a file,
            // it would silently drop a field the user meant to give. An empty
            // name is told as missing, since it cannot be left out.
            if (value.as_string().str.empty() && key != "nom") {
                FailAt(file_, line, key + " : texte vide ; donnez une valeur ou retirez la clé");
            }
            row_.*(text->second) = value.as_string().str;
        } else if (const auto list = lists.find(key); list != lists.end()) {
            row_.*(list->second) = TextList(key, value);
        } else if (key == "longueur") {
            if (!value.is_integer()) {
                FailAt(file_, line, "longueur : attendu un nombre entier de bits");
            }
            // A row's length of 0 means none given, and toml11 clamps a
            // number too large for 64 bits: both are told here, as written.
            if (!decoding::IsFormatLength(value.as_integer())) {
                FailAt(file_, line, decoding::LengthOutOfRange(WrittenText(value)));
            }
            row_.longueur = value.as_integer();
        } else if (key == "non_confirme") {
            if (!value.is_boolean()) {
                FailAt(file_, line, "non_confirme : attendu true ou false");
            }
            row_.non_confirme = value.as_boolean();
        } else {
            FailAt(file_, line, "clé inconnue « " + key + " » dans [[format]]");
        }
    }

    std::vector<std::string> TextList(const std::string& key, const TomlValue& value) {
        const std::string shape = key + " : attendu une liste de textes, comme [\"…\", \"…\"]";
        if (!value.is_array()) {
            FailAt(file_, value.location().line(), shape);
        }
        std::vector<std::string> texts;
        std::vector<Line>& lines = lines_.items[key];
        for (const TomlValue& item : value.as_array()) {
            if (!item.is_string()) {
                FailAt(file_, item.location().line(), shape);
            }
            texts.push_back(item.as_string().str);
            lines.push_back(item.location().line());
        }
        return texts;
    }

    const std::string& file_;
    decoding::FormatRow row_;
    RowLines lines_;
};

// What went wrong in the TOML itself, in French; the parser's own words are
// English, so only the kinds a technician meets are told apart.
std::string SyntaxFault(const toml::exception& error) {
    const std::string_view what = error.what();
    if (what.find("already exists") != std::string_view::npos) {
        return "une clé ou une table est donnée deux fois";
    }
    if (what.find("utf8") != std::string_view::npos ||
        what.find("UTF-8") != std::string_view::npos) {
        return "texte qui n'est pas de l'UTF-8";
    }
    return "syntaxe TOML incorrecte";
}

TomlValue ParseToml(std::string_view text, const std::string& file) {
    // toml11 3.7.1 reads out of its buffer on a literal string that is not
    // UTF-8 (its issue 199, fixed in later versions): such text never
    // reaches it.
    if (const auto offset = FirstNonUtf8Byte(text)) {
        const auto line = std::count(text.begin(), text.begin() + static_cast<long>(*offset), '\n');
        FailAt(file, static_cast<Line>(line + 1), "texte qui n'est pas de l'UTF-8");
    }
    std::istringstream stream{std::string(text)};
    try {
        return toml::parse<toml::discard_comments, std::map, std::vector>(stream, file);
    } catch (const toml::exception& error) {
        FailAt(file, error.location().line(), SyntaxFault(error));
    }
}

// The [[format]] tables of a file, each with its line.
std::vector<const TomlValue*> FormatTables(const TomlValue& root, const std::string& file) {
    const std::string shape = "un fichier de formats ne contient que des tables [[format]]";
    std::vector<const TomlValue*> tables;
    for (const auto& [key, value] : root.as_table()) {
        if (key != "format") {
            FailAt(file, value.location().line(), "clé inconnue « " + key + " » : " + shape);
        }
        if (!value.is_array()) {
            FailAt(file, value.location().line(), "écrivez [[format]], une table par format");
        }
        for (const TomlValue& table : value.as_array()) {
            if (!table.is_table()) {
                FailAt(file, table.location().line(), shape);
            }
            tables.push_back(&table);
        }
    }
    return tables;
}

void AddTable(const TomlValue& table, const std::string& file,
              decoding::FormatCatalogue& catalogue) {
    const TableReader reader(file, table);
    auto parsed = decoding::ParseFormatRow(reader.Row());
    if (const auto* fault = std::get_if<decoding::RowFault>(&parsed)) {
        FailAt(file, reader.Lines().Of(*fault), fault->message);
    }
    auto& format = std::get<decoding::FormatDefinition>(parsed);
    format.origin = file;
    format.originLine = reader.Lines().table;
    if (const auto fault = catalogue.Add(std::move(format))) {
        FailAt(file, reader.Lines().Of(*fault), fault->message);
    }
}

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        return std::nullopt;
    }
    return text.str();
}

std::optional<std::string> AddFile(const std::string& path, decoding::FormatCatalogue& catalogue) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return EscapedUtf8(path) + " : est un dossier, pas un fichier de formats";
    }
    const std::optional<std::string> text = ReadWhole(path);
    if (!text) {
        return EscapedUtf8(path) + " : impossible de lire ce fichier";
    }
    return AddFormatFile(*text, path, catalogue);
}

constexpr std::string_view UserFileAdvice =
    "Ce fichier de formats du site est lu à chaque lancement : corrigez-le, ou renommez-le "
    "pour n'employer que les formats intégrés.";

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace

FormatFileEnvironment FormatFileEnvironment::OfProcess() {
    return {Variable("XDG_CONFIG_HOME"), Variable(platform::UserSettingsVariable())};
}

std::optional<std::string> FormatFileEnvironment::UserFile() const {
    return platform::UserFormatFile(xdgConfigHome, home);
}

std::optional<std::string> AddFormatFile(std::string_view text, const std::string& fileName,
                                         decoding::FormatCatalogue& catalogue) {
    try {
        const TomlValue root = ParseToml(text, fileName);
        for (const TomlValue* table : FormatTables(root, fileName)) {
            AddTable(*table, fileName, catalogue);
        }
        return std::nullopt;
    } catch (const FileFault& fault) {
        return fault.message;
    } catch (const std::exception&) {
        return fileName + " : fichier de formats illisible";
    }
}

std::variant<decoding::FormatCatalogue, std::string>
LoadUserFormats(std::span<const std::string_view> files, const FormatFileEnvironment& environment) {
    decoding::FormatCatalogue catalogue = decoding::FormatCatalogue::BuiltIn();
    std::vector<std::string> paths;
    if (const auto userFile = environment.UserFile()) {
        std::error_code error;
        if (std::filesystem::exists(*userFile, error)) {
            paths.push_back(*userFile);
        }
    }
    const bool userFileFirst = !paths.empty();
    paths.insert(paths.end(), files.begin(), files.end());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (auto fault = AddFile(paths[i], catalogue)) {
            // No option asked for this file: say how to do without it.
            if (i == 0 && userFileFirst) {
                fault->append("\n").append(UserFileAdvice);
            }
            return std::move(*fault);
        }
    }
    return catalogue;
}

} // namespace twdecode
