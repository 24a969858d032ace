// The object list and the palette of the image datafile (assets/art), read the
// same way by the picture generator and the contact sheet.
#ifndef ART_ARTLISTS_H
#define ART_ARTLISTS_H

#include <map>
#include <string>
#include <vector>

// One line of the object list: number, name, size, the square colours it is
// shown on ("-": none, e.g. the background), subject and animation step.
struct ArtObject {
    int index;
    std::string name;
    int w, h;
    std::vector<std::string> shown_on;
    std::string subject;
    int step;
};

struct ArtColour {
    int r, g, b; // 0..255
};

// Each returns 1, or 0 with `error` saying what is wrong (an unreadable file,
// a bad line, objects out of number order).
int read_art_palette(const char* path, std::map<std::string, ArtColour>& pal, std::string& error);
int read_art_objects(const char* path, std::vector<ArtObject>& objs, std::string& error);

#endif
