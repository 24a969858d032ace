/*
 * Turns two text files, one of named colours and one of numbered pictures, into the structures the
 * art tools work with. Both parsers first pass the file through one line filter, then pick each
 * line apart field by field. The first bad line ends the work with 0 and a message in `error`.
 * Entries stored before it stay in the caller's container, so after a 0 its contents are partial.
 */
#include "artlists.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Empty items are dropped, so "fire,,ice" gives two names.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, sep))
        if (!item.empty()) out.push_back(item);
    return out;
}

int bad(std::string& error, const std::string& what, const std::string& where)
{
    error = what + where;
    return 0;
}

// Reads the lines of a list that are neither empty nor '#' comments into
// `lines`.
int read_list(const char* path, std::vector<std::string>& lines, std::string& error)
{
    std::ifstream in(path);
    if (!in) return bad(error, "cannot read ", path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return 1;
}

} // namespace

int read_art_palette(const char* path, std::map<std::string, ArtColour>& pal, std::string& error)
{
    std::vector<std::string> lines;
    if (!read_list(path, lines, error)) return 0;
    for (const std::string& line : lines) {
        std::istringstream ls(line);
        std::string name;
        ArtColour c;
        if (!(ls >> name)) continue;
        if (!(ls >> c.r >> c.g >> c.b)) return bad(error, "bad palette line: ", line);
        pal[name] = c;
    }
    return 1;
}

int read_art_objects(const char* path, std::vector<ArtObject>& objs, std::string& error)
{
    std::vector<std::string> lines;
    if (!read_list(path, lines, error)) return 0;
    for (const std::string& line : lines) {
        std::istringstream ls(line);
        ArtObject o;
        std::string size, shown;
        // A line that does not begin with a number, such as one of blanks only, is skipped without
        // an error.
        if (!(ls >> o.index)) continue;
        if (!(ls >> o.name >> size >> shown >> o.subject >> o.step)) return bad(error, "bad object line: ", line);
        if (std::sscanf(size.c_str(), "%dx%d", &o.w, &o.h) != 2) return bad(error, "bad size in: ", line);
        if (shown != "-") o.shown_on = split(shown, ',');
        // The number must equal the position in the list, counted from 0.
        if (o.index != (int)objs.size()) return bad(error, "objects out of order at: ", line);
        objs.push_back(o);
    }
    return 1;
}
