/*
 * Checks how a HostObject is put together from registered implementations, answers for its
 * interfaces and destroys its parts, and what the object model and the session hand out. The
 * fixture registers the implementations 10, 20 and 30, and a class then binds interface IDs to
 * them, so {200, 20} answers interface 200 with a part made by implementation 20. Parts write
 * their end to the log behind gLog, from which tests read what was destroyed and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"
#include "Parts.h"
#include "host/application/HostObject.h"

namespace {

using conduit::test::HostTest;

// Parts that log their own end, made through registered implementation records.
std::vector<std::string>* gLog = nullptr;

// N tells the implementations apart in the log. The static functions have the shapes that
// RegisterImplementation takes for creating, destroying and measuring a part.
template <int N>
class LoggingPart final : public conduit::test::Part<IHostUnknown> {
 public:
  using Part::Part;
  ~LoggingPart() override { gLog->push_back("destroyed " + std::to_string(N)); }
  static IHostUnknown* Create(IHostUnknown* owner) { return new LoggingPart(owner); }
  static void Destroy(IHostUnknown* part) { delete static_cast<LoggingPart*>(part); }
  static std::size_t Size() { return sizeof(LoggingPart); }
};

// A factory that is registered properly but makes no part.
IHostUnknown* CreateNothing(IHostUnknown*) { return nullptr; }

class HostObjectTest : public HostTest {
 protected:
  HostObjectTest() {
    gLog = &log_;
    ObjectModel().RegisterImplementation(1, 10, &LoggingPart<1>::Create, &LoggingPart<1>::Destroy,
                                         &LoggingPart<1>::Size, nullptr, nullptr, nullptr);
    ObjectModel().RegisterImplementation(1, 20, &LoggingPart<2>::Create, &LoggingPart<2>::Destroy,
                                         &LoggingPart<2>::Size, nullptr, nullptr, nullptr);
    ObjectModel().RegisterImplementation(1, 30, &CreateNothing, &LoggingPart<3>::Destroy,
                                         &LoggingPart<3>::Size, nullptr, nullptr, nullptr);
  }
  // Objects made by a test are gone by now, as its locals end before the fixture does. A part
  // destroyed later would log through a null pointer.
  ~HostObjectTest() override { gLog = nullptr; }

  std::vector<std::string> log_;
};

TEST_F(HostObjectTest, AnswersEachBoundInterfaceWithItsPart) {
  // Interfaces 100 and 101 are both bound to implementation 10, so one part serves them both.
  auto object = host::HostObject::Create(ObjectModel(), {"Two", {{100, 10}, {101, 10}, {200, 20}}});
  ASSERT_TRUE(object);
  auto first = host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(100));
  auto again = host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(101));
  auto second = host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(200));
  EXPECT_EQ(first.get(), again.get());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(object->QueryInterface(300), nullptr);
  // One reference from Create and three from the successful queries; the query for 300 adds none.
  // References taken through a part count on the object.
  EXPECT_EQ(object->GetRefCount(), 4);

  auto self = host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(kIID_IHostUnknown));
  EXPECT_EQ(self.get(), object.get());
}

TEST_F(HostObjectTest, DestroysItsPartsLastMadeFirstAtItsLastRelease) {
  auto object = host::HostObject::Create(ObjectModel(), {"Two", {{100, 10}, {200, 20}}});
  auto part = host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(200));
  // The object lives on through the reference to its part, so nothing is logged until that one
  // goes too.
  object.Reset();
  EXPECT_TRUE(log_.empty());
  part.Reset();
  EXPECT_EQ(log_, (std::vector<std::string>{"destroyed 2", "destroyed 1"}));
}

TEST_F(HostObjectTest, IsNilWhenAPartCannotBeMade) {
  // Part 10 is made before the unregistered 99 is found, so it has to be destroyed again.
  EXPECT_FALSE(host::HostObject::Create(ObjectModel(), {"Unknown", {{100, 10}, {200, 99}}}));
  EXPECT_EQ(log_, std::vector<std::string>{"destroyed 1"});
  log_.clear();
  // Here 30 is registered but its factory returns nil. The log has no "destroyed 3", because there
  // was no such part to destroy.
  EXPECT_FALSE(host::HostObject::Create(ObjectModel(), {"Nil", {{100, 10}, {300, 30}}}));
  EXPECT_EQ(log_, std::vector<std::string>{"destroyed 1"});
}

TEST_F(HostObjectTest, KeepsTheFirstRegistrationOfAnID) {
  // The ID 10 is taken, so the call is refused although its first argument differs from that of
  // the fixture's registration.
  EXPECT_FALSE(ObjectModel().RegisterImplementation(2, 10, &CreateNothing, &LoggingPart<3>::Destroy,
                                                    &LoggingPart<3>::Size, nullptr, nullptr,
                                                    nullptr));
  EXPECT_EQ(ObjectModel().GetRegistrations().size(), 4u);
  EXPECT_EQ(ObjectModel().Find(10)->create, &LoggingPart<1>::Create);
}

TEST_F(HostObjectTest, ObjectModelMakesObjectsOfTheClassesTheApplicationDefined) {
  ObjectModel().DefineClass(5, {"Defined", {{100, 10}}});
  // Defining a class does not check its implementations: 99 is unknown, which shows only when an
  // object of class 6 is asked for.
  ObjectModel().DefineClass(6, {"Broken", {{100, 99}}});
  auto object = host::InterfacePtr<IHostUnknown>::Adopt(ObjectModel().CreateObject(5));
  ASSERT_TRUE(object);
  auto part = host::InterfacePtr<IHostUnknown>::Adopt(object->QueryInterface(100));
  EXPECT_TRUE(part);
  EXPECT_EQ(ObjectModel().CreateObject(6), nullptr);
  // Class 7 was never defined, and the answer is nil just as for the broken class 6.
  EXPECT_EQ(ObjectModel().CreateObject(7), nullptr);
}

TEST_F(HostObjectTest, SessionAnswersItsObjectModelAndRegistry) {
  ISession* session = GetExecutionContextSession();
  ASSERT_EQ(session, &Session());
  auto model =
      host::InterfacePtr<IHostUnknown>::Adopt(session->QueryInterface(kIID_IHostObjectModel));
  auto registry =
      host::InterfacePtr<IHostUnknown>::Adopt(session->QueryInterface(kIID_IHostServiceRegistry));
  EXPECT_EQ(model.get(), static_cast<IHostUnknown*>(&ObjectModel()));
  EXPECT_EQ(registry.get(), static_cast<IHostUnknown*>(&Registry()));

  // Both objects still exist; the switches alone make the session answer nil for them.
  Session().SetAnswersObjectModel(false);
  Session().SetAnswersServiceRegistry(false);
  EXPECT_EQ(session->QueryInterface(kIID_IHostObjectModel), nullptr);
  EXPECT_EQ(session->QueryInterface(kIID_IHostServiceRegistry), nullptr);
}

}  // namespace
