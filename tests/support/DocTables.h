// The table rows of the reference's Markdown pages, each with its table's header and the heading it stands
// under, for the tests that hold the pages against the program.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct DocRow {
    std::string heading;               // the nearest heading above, without its '#' marks
    std::vector<std::string> columns;  // the table's header cells
    std::vector<std::string> cells;    // trimmed
    std::string line;                  // as written, for messages
};

// The cells of a table line "| a | b | c |", trimmed; empty for any other line.
inline std::vector<std::string> docTableCells(const std::string& line) {
    std::vector<std::string> out;
    if (line.size() < 2 || line.front() != '|' || line.back() != '|') return out;
    std::stringstream row(line.substr(1, line.size() - 2));
    std::string cell;
    while (std::getline(row, cell, '|')) {
        const size_t first = cell.find_first_not_of(' ');
        const size_t last = cell.find_last_not_of(' ');
        out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return out;
}

// Every row of every table of the page, without the header and the rule below it; fenced code is skipped.
// Empty when the page cannot be read.
inline std::vector<DocRow> docTableRows(const std::string& path) {
    std::vector<DocRow> rows;
    std::ifstream in(path);
    std::string line, heading;
    std::vector<std::string> columns;  // empty between tables
    bool inCode = false;
    while (std::getline(in, line)) {
        if (line.rfind("```", 0) == 0) inCode = !inCode;
        if (inCode || line.rfind("```", 0) == 0) continue;
        if (line.rfind("#", 0) == 0) {
            const size_t start = line.find_first_not_of("# ");
            heading = start == std::string::npos ? "" : line.substr(start);
            columns.clear();
            continue;
        }
        std::vector<std::string> cells = docTableCells(line);
        if (cells.empty()) {
            columns.clear();
        } else if (columns.empty()) {
            columns = std::move(cells);
        } else if (cells[0].rfind("---", 0) != 0) {
            rows.push_back({heading, columns, std::move(cells), line});
        }
    }
    return rows;
}

// The text between the backticks of a cell such as "`name`"; empty for any other cell.
inline std::string docCode(const std::string& cell) {
    return cell.size() >= 3 && cell.front() == '`' && cell.back() == '`' ? cell.substr(1, cell.size() - 2)
                                                                         : std::string();
}
