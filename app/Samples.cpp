/*
 * Holds the application's built-in sources in one table: an SVG document, a semicolon-separated
 * list and a plain text.
 */
#include "Samples.h"

namespace app {

const std::vector<SampleSource>& BuiltInSamples() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<SampleSource> samples = {
      {"badge.svg",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n"
       "     width=\"120\" height=\"20\" xml:lang=\"en\" xlink:title=\"build passing\">\n"
       "  <rect width=\"120\" height=\"20\" fill=\"#4c1\"/>\n"
       "</svg>\n"},
      {"prices.csv",
       "item;price;currency\n"
       "coffee;2,80;EUR\n"
       "croissant;1,90;EUR\n"
       "orange juice;3,50;EUR\n"},
      {"notes.txt",
       "Remember the milk.\n"
       "Call the plumber about the kitchen tap.\n"
       "<not markup, just a note>\n"},
  };
  return samples;
}

}  // namespace app
