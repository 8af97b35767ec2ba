// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoakLog.h"

#include <QDir>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace {

/// "key=value;" pairs of a record text.
std::map<std::string, std::string> Pairs(const std::string& text) {
    // A repeated key keeps its last value. Parsing stops at the first piece that is not a complete
    // pair, so "A=1;B=2" yields only A, because B has no closing ";".
    std::map<std::string, std::string> pairs;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t eq = text.find('=', at);
        const std::size_t end = text.find(';', at);
        if (eq == std::string::npos || end == std::string::npos || eq > end) break;
        pairs[text.substr(at, eq - at)] = text.substr(eq + 1, end - eq - 1);
        at = end + 1;
    }
    return pairs;
}

// A missing key gives -1, which a logged count of 0 cannot be confused with; text that is not a
// number gives 0 through atoi.
int Number(const std::map<std::string, std::string>& pairs, const char* key) {
    const auto it = pairs.find(key);
    return it == pairs.end() ? -1 : std::atoi(it->second.c_str());
}

// Puts the year first so that plain string order is date order: "10.03.2026.log" becomes
// "20260310". A name with fewer than three parts sorts as it stands.
std::string DateKey(const QString& name) {
    // dd.MM.yyyy.log -> yyyyMMdd
    const QStringList parts = name.split('.');
    if (parts.size() < 3) return name.toStdString();
    return (parts[2] + parts[1] + parts[0]).toStdString();
}

} // namespace

SoakLog SoakLog::Read(const std::string& folder) {
    QStringList names = QDir(QString::fromStdString(folder)).entryList({"*.log"}, QDir::Files);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return DateKey(a) < DateKey(b); });
    // Lives across the file loop, so blocks logged before midnight still join a closing record in
    // the next day's file.
    SoakLog log;
    const std::regex record(R"(^\d\d:\d\d:\d\d > (.*)$)");
    // The literal is split because a hex escape takes every hex digit after it, and the "c" that
    // follows would be read as one.
    const std::string closingHead = "Zamkni\xEA"
                                    "cie: ";
    const std::string blockHead = "Ustawienia: ";
    for (const QString& name : names) {
        std::ifstream in((QDir(QString::fromStdString(folder)).filePath(name)).toStdString(),
                         std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // The stream is binary, so the CR of a CRLF ending is still on the line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::smatch m;
            if (!std::regex_match(line, m, record)) {
                // Continuation lines belong to the missing-picture list.
                if (line.rfind("Poziom: ", 0) != 0) log.strayLines.push_back(line);
                continue;
            }
            const std::string text = m[1];
            if (text.rfind(blockHead, 0) == 0) {
                const auto p = Pairs(text.substr(blockHead.size()));
                log.pending.push_back({Number(p, "LevelStart"), Number(p, "LevelStop"),
                                       Number(p, "Correct"), Number(p, "Incorrect"),
                                       Number(p, "Total"), Number(p, "TimeExp")});
            } else if (text.rfind(closingHead, 0) == 0) {
                const std::string body = text.substr(closingHead.size());
                Closing c;
                const std::size_t props = body.find("Props=");
                // Searched from the end, so a "Script=" inside the settings text does not cut it
                // short.
                const std::size_t script = body.rfind("Script=");
                // The settings text holds pairs of its own: read the fixed ones before it.
                const auto p = Pairs(body.substr(0, props));
                c.screens = Number(p, "Ekranow");
                c.workTime = p.count("CzasPracy") ? p.at("CzasPracy") : "";
                c.percent = p.count("Percent") ? p.at("Percent") : "";
                c.userBreak = p.count("UsrBreak") ? p.at("UsrBreak") : "";
                // 6 is the length of "Props=". In "Props=a=1;Script=" the markers are at 0 and 10,
                // so 4 characters from 6 give "a=1;", final ";" included.
                if (props != std::string::npos && script != std::string::npos && script > props)
                    c.props = body.substr(props + 6, script - props - 6);
                c.blocks = std::move(log.pending);
                // A moved-from vector has no guaranteed content; clearing it starts the next
                // training's blocks from empty.
                log.pending.clear();
                log.closings.push_back(std::move(c));
            }
        }
    }
    return log;
}
