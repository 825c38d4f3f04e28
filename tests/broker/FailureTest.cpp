// Whatever fails in the middle of a call, a provider, a supplier, the host or the allocator, the
// exception reaches the caller and the broker has given back everything it took.
#include <string>
#include <tuple>
#include <vector>

#include "BrokerTest.h"

namespace {

using conduit::test::BrokerTest;
using conduit::test::Held;
using conduit::test::MockProvider;
using conduit::test::NameOf;
using conduit::test::ObserverScope;
using conduit::test::Operation;
using conduit::test::SetErrorCode;
using conduit::test::ToOptions;
using ::testing::_;
using ::testing::NiceMock;

// What a failing call throws.
struct Tripped {};

// Counts the calls that may fail, of providers, suppliers, the source and the host alike, and
// makes the chosen one throw.
class Tripwire final : public host::CallObserver {
 public:
  void ArmAt(int64 n) {
    passed_ = 0;
    at_ = n;
  }
  void Disarm() { at_ = 0; }
  void Pass() {
    if (++passed_ == at_) throw Tripped{};
  }
  void OnHostCall(const host::HostCallEvent&) override { Pass(); }

 private:
  int64 passed_ = 0;
  int64 at_ = 0;
};

enum class Fault { kThrow, kNoMemory };

class FailureSweep : public BrokerTest,
                     public ::testing::WithParamInterface<std::tuple<Fault, Operation>> {
 protected:
  template <class T>
  auto Passing(T answer) {
    return [this, answer](auto&&...) {
      trip_.Pass();
      return answer;
    };
  }
  auto PassingResult() {
    return [this](auto&&...) {
      trip_.Pass();
      Result()->AddRef();
      return Result();
    };
  }

  // The longest road through the operation: the first provider declines (in Resolve, it claims
  // the source and resolves nothing), the second takes the source, and its options come from the
  // second of two suppliers. Every scripted call may throw.
  FailureSweep()
      : declining_(AddProvider("declining", 2)),
        accepting_(AddProvider("accepting", 1)),
        context_(MakeContext()) {
    auto other = AddSupplier("other");
    auto applying = AddSupplier("applying");
    if (Op() == Operation::kResolve) {
      ON_CALL(*declining_, CanResolve(_, _, _)).WillByDefault(Passing(kTrue));
      ON_CALL(*declining_, Resolve(_, _, _)).WillByDefault(Passing<IHostUnknown*>(nullptr));
    } else {
      ON_CALL(*declining_, CanHandle(_, _)).WillByDefault(Passing(kFalse));
    }
    ON_CALL(*accepting_, CanResolve(_, _, _)).WillByDefault(Passing(kFalse));
    ON_CALL(*accepting_, CanHandle(_, _)).WillByDefault(Passing(kTrue));
    ON_CALL(*accepting_, GetDefaultOptions(_, _)).WillByDefault([this](auto...) {
      trip_.Pass();
      return ToOptions({{"default name", "a value long enough to need memory of its own"}});
    });
    for (MockProvider* provider : {declining_.get(), accepting_.get()}) {
      ON_CALL(*provider, GetPriority()).WillByDefault([this, provider] {
        trip_.Pass();
        return provider == declining_.get() ? 2 : 1;
      });
      ON_CALL(*provider, Handle(_, _, _)).WillByDefault(PassingResult());
      ON_CALL(*provider, Process(_, _, _)).WillByDefault(PassingResult());
    }
    ON_CALL(*other, AppliesTo(_)).WillByDefault(Passing(kFalse));
    ON_CALL(*applying, AppliesTo(_)).WillByDefault(Passing(kTrue));
    ON_CALL(*applying, SupplyOptions(_, _)).WillByDefault([this](auto...) {
      trip_.Pass();
      return ToOptions({{"supplied name", "another value long enough to need memory"}});
    });
    ON_CALL(Source(), SetPosition(_, _)).WillByDefault(Passing(kTrue));
    suppliers_.push_back(std::move(other.object));
    suppliers_.push_back(std::move(applying.object));
  }

  Operation Op() const { return std::get<1>(GetParam()); }

  // Every count that the call might leave changed.
  std::vector<int64> Counts() const {
    return {host::Ledger::LiveAllocations(),
            host::Ledger::LiveBytes(),
            host::Ledger::LiveObjects(),
            declining_.References(),
            accepting_.References(),
            suppliers_[0]->GetRefCount(),
            suppliers_[1]->GetRefCount(),
            context_.References(),
            SourceReferences(),
            ResultReferences(),
            Registry().GetRefCount(),
            Session().GetRefCount()};
  }

  // Runs the call with the fault at `n`; false when the fault reached the caller.
  bool RunWithFaultAt(int64 n) {
    SetErrorCode(3);  // so that every declining step clears it
    OptionMap options;
    IHostUnknown* result = nullptr;
    bool threw = false;
    if (std::get<0>(GetParam()) == Fault::kThrow) {
      trip_.ArmAt(n);
      ObserverScope observing(&trip_);
      try {
        result = Call(Op(), &Source(), options, context_.object.get());
      } catch (const Tripped&) {
        threw = true;
      }
      trip_.Disarm();
    } else {
      const int64 failed = host::Ledger::FailedAllocations();
      {
        host::AllocationFailure failure(n, host::FailureMode::kOnce);
        try {
          result = Call(Op(), &Source(), options, context_.object.get());
        } catch (const std::bad_alloc&) {
          threw = true;
        }
      }
      // No failure is swallowed on the way: the call completes only when none happened.
      if (!threw) {
        EXPECT_EQ(host::Ledger::FailedAllocations(), failed) << "allocation " << n;
      }
    }
    if (!threw) {
      EXPECT_EQ(result, Result());
      if (result) result->Release();
    }
    return !threw;
  }

  Tripwire trip_;
  Held<NiceMock<MockProvider>> declining_;
  Held<NiceMock<MockProvider>> accepting_;
  std::vector<host::InterfacePtr<host::HostObject>> suppliers_;
  Held<conduit::test::Part<IHostUnknown>> context_;
};

TEST_P(FailureSweep, PassesEveryFaultToTheCallerAndReleasesEverything) {
  int64 n = 1;
  for (;; ++n) {
    const std::vector<int64> before = Counts();
    const bool completed = RunWithFaultAt(n);
    ASSERT_EQ(Counts(), before) << "fault at " << n;
    if (completed) break;
  }
  // Sanity: the road is long enough that the sweep met the faults it is meant to.
  EXPECT_GT(n, 10);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailureSweep,
                         ::testing::Combine(::testing::Values(Fault::kThrow, Fault::kNoMemory),
                                            ::testing::ValuesIn(conduit::test::kAllOperations)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Fault::kThrow
                                                  ? "Throw"
                                                  : "NoMemory") +
                                  NameOf(std::get<1>(info.param));
                         });

}  // namespace
