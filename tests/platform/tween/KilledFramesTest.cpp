#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenClock.h"
#include "platform/core/AsyncScope.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/NextValue.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::tween {
namespace {

// A dying task's guard ends what an older sibling task awaits: it stops the motion, or sends the
// value, the sibling waits for.
struct SiblingCase {
    const char* name;
    bool sameScope;  // the sibling dies with the guard's task, or lives on in another owner
    bool bySending;  // the guard sends a value rather than killing a motion
};

class KilledFrames : public TweenedValue, public ::testing::WithParamInterface<SiblingCase> {
protected:
    // Awaits the motion or the value, then starts a follow-up motion and lets go of its task.
    tasks::Task<> Sibling() {
        if (GetParam().bySending) {
            const int sent = co_await tasks::NextValue(closed.AsObservable());
            events.push_back("sibling resumed by " + std::to_string(sent));
        } else {
            const bool completed = co_await motion;
            events.push_back(completed ? "sibling resumed completed" : "sibling resumed killed");
        }
        tasks::Task<> dropped = Follow();  // a task let go of runs on to its end
    }

    tasks::Task<> Follow() {
        TweenHandle after = clock.manager.PlayUnowned(ValueTo(1, 0.5));
        const bool completed = co_await after;
        followed = completed;
    }

    tasks::Task<> Stopper() {
        struct StopOnExit {
            KilledFrames& test;
            ~StopOnExit() {
                if (test.GetParam().bySending) {
                    test.closed.OnNext(7);
                } else {
                    test.motion.Kill();
                }
            }
        } guard{*this};
        const bool completed = co_await longWait;
        events.push_back(completed ? "stopper completed" : "stopper killed");
    }

    core::AsyncScope dying;
    core::AsyncScope living;
    rx::Subject<int> closed;
    TweenHandle motion;
    TweenHandle longWait;
    bool followed = false;
};

// Ending a scope kills its frames before anything they resume may run: a sibling of the same scope
// never runs its code after the wait, and one of another owner runs it once the kill is over, where
// a task it lets go of is not mistaken for one held by the dying frame.
TEST_P(KilledFrames, AGuardOfADyingTaskResumesASiblingOnlyOutsideTheKill) {
    motion = clock.manager.PlayUnowned(ValueTo(10, 1.0));
    longWait = clock.manager.PlayUnowned(ValueTo(10, 10.0));
    tasks::RunIn(GetParam().sameScope ? dying : living, Sibling(), "Sibling");
    tasks::RunIn(dying, Stopper(), "Stopper");
    dying.End();
    const std::vector<std::string> resumed = GetParam().bySending
                                                 ? std::vector<std::string>{"sibling resumed by 7"}
                                                 : std::vector<std::string>{"sibling resumed killed"};
    EXPECT_EQ(events, GetParam().sameScope ? std::vector<std::string>{} : resumed);
    clock.Step(0.25);
    clock.Step(0.5);
    EXPECT_EQ(followed, !GetParam().sameScope);
    EXPECT_EQ(dying.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Siblings, KilledFrames,
                         ::testing::Values(SiblingCase{"SameScopeMotion", true, false},
                                           SiblingCase{"SameScopeValue", true, true},
                                           SiblingCase{"OtherOwnerMotion", false, false},
                                           SiblingCase{"OtherOwnerValue", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace brindlemoor::tween
