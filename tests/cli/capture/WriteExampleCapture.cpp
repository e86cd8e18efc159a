// Writes the example capture to the file named on its command line:
//   build/tests/cli/write_example_capture docs/capture-exemple.sr
#include "ExampleCapture.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_example_capture FICHIER.sr\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << twdecode::testing::ExampleCapture();
    return file ? 0 : 1;
}
