// krv-picture-diff REFERENCE.png PICTURE.png: whether a picture made by the host matches its
// reference picture (ui::PictureMatches: the same size, a small tolerance for anti-aliasing). Exit code 0
// when it matches, 1 when not (what differs is written to standard error), 2 when a file cannot be read.
#include <exception>
#include <iostream>

#include "ui/CairoCanvas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: krv-picture-diff REFERENCE.png PICTURE.png\n";
        return 2;
    }
    try {
        const ui::TRasterImage reference = ui::ReadPNG(argv[1]);
        const ui::TRasterImage picture = ui::ReadPNG(argv[2]);
        long long differing = 0;
        if (ui::PictureMatches(picture, reference, &differing)) return 0;
        if (differing < 0)
            std::cerr << argv[2] << " is " << picture.Width << "x" << picture.Height << ", the reference "
                      << reference.Width << "x" << reference.Height << "\n";
        else
            std::cerr << argv[2] << ": " << differing << " pixels differ from " << argv[1] << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "krv-picture-diff: " << e.what() << "\n";
        return 2;
    }
}
