/*
 * Checks that the xml provider's one option sets how far a document is read, and that a refused
 * set of options leaves that reach unchanged.
 */
#include "XmlOptions.h"

#include <gtest/gtest.h>

namespace {

using samples::XmlReach;

TEST(XmlOptions, ReadTakesDocumentOrRoot) {
  XmlReach reach = XmlReach::kDocument;
  EXPECT_EQ(samples::LayXmlOptionsOver({{"read", "root"}}, reach), "");
  EXPECT_EQ(reach, XmlReach::kRootTag);
  EXPECT_EQ(samples::LayXmlOptionsOver({{"read", "document"}}, reach), "");
  EXPECT_EQ(reach, XmlReach::kDocument);
}

TEST(XmlOptions, AnythingElseIsNamedAndChangesNothing) {
  XmlReach reach = XmlReach::kRootTag;
  EXPECT_EQ(samples::LayXmlOptionsOver({{"read", "all"}}, reach),
            "the xml option read is \"all\": it takes document or root");
  // The read value is valid here and would change kRootTag, so the unknown depth must void it too.
  EXPECT_EQ(samples::LayXmlOptionsOver({{"read", "document"}, {"depth", "1"}}, reach),
            "the xml provider has no option \"depth\"; its one option is read");
  EXPECT_EQ(reach, XmlReach::kRootTag);
}

}  // namespace
