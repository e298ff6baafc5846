/*
 * Drives the push services on a fresh engine: a call starts some work, Frames(1) lets it finish,
 * and the outcome is read from a task or from a vector the callbacks append to. Expectations
 * placed before a Frames call pin that nothing is answered inside the call itself. Statuses and
 * answers are chosen through setters, so where a setter stands among the requests is part of what
 * is tested.
 */
#include "support/EngineFixture.hpp"

#include "services/push/NotificationPermissions.hpp"
#include "services/push/PushMessaging.hpp"

#include <vector>

using namespace services;

namespace {

class PushTest : public EngineFixture {};

TEST_F(PushTest, DependenciesAnswerTheChosenStatus) {
    PushMessaging push;
    engine::Task<DependencyStatus> check = push.CheckAndFixDependencies();
    EXPECT_FALSE(check.IsCompleted());
    Frames(1);
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
    push.SetDependencyStatus(DependencyStatus::UnavailableUpdateRequired);
    engine::Task<DependencyStatus> again = push.CheckAndFixDependencies();
    Frames(1);
    EXPECT_EQ(again.Result(), DependencyStatus::UnavailableUpdateRequired);
}

TEST_F(PushTest, TokensAndMessagesReachLiveSubscribersOnALaterFrame) {
    PushMessaging push;
    std::vector<std::string> heard;
    // The value is not read, only its lifetime counts: the second subscription below is tied to
    // this object.
    auto life = std::make_shared<char>();
    push.Subscribe([&](const std::string&) { heard.push_back("token"); },
                   [&](const PushMessage& m) { heard.push_back("message from " + m.From); });
    push.Subscribe([&](const std::string&) { heard.push_back("gone token"); }, nullptr, CallbackGuard(life));
    push.DeliverToken("secret-registration-token");
    EXPECT_TRUE(heard.empty());
    // Reset between the delivery and the frame: the second subscriber was there when the token
    // came in but is gone when it is handed out, so "gone token" must not appear.
    life.reset();
    Frames(1);
    push.DeliverMessage({"daylily-server", {}});
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"token", "message from daylily-server"}));
    EXPECT_EQ(push.SubscriberCount(), 1u) << "a subscriber that is gone is dropped";
}

TEST_F(PushTest, ThePermissionPromptAnswersAsChosenAndANeverAskIsFinal) {
    NotificationPermissions permissions;
    const std::string post = NotificationPermissions::PostNotifications;
    std::vector<std::string> answers;
    PermissionCallbacks callbacks{[&](const std::string& p) { answers.push_back("granted " + p); },
                                  [&](const std::string&) { answers.push_back("denied"); },
                                  [&](const std::string&) { answers.push_back("never"); }};
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(post));
    permissions.RequestUserPermission(post, callbacks);
    Frames(1);
    // No frame runs between the next two requests. The first still has to answer "never" although
    // Granted is set before the frame, so the answer in force at the request counts.
    permissions.SetAnswer(post, PermissionAnswer::DeniedAndDontAskAgain);
    permissions.RequestUserPermission(post, callbacks);
    permissions.SetAnswer(post, PermissionAnswer::Granted);
    permissions.RequestUserPermission(post, callbacks);
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"denied", "never", "never"}));
    // Three requests, two prompts: the first denial and the never-ask. The third request repeats
    // "never" without asking.
    EXPECT_EQ(permissions.Prompts(), 2) << "no prompt after a never-ask";
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(post));

    // A new object, since the never-ask sticks to the old one. The callbacks still append to the
    // same vector, hence back() below.
    NotificationPermissions fresh;
    fresh.SetAnswer(post, PermissionAnswer::Granted);
    fresh.RequestUserPermission(post, callbacks);
    Frames(1);
    EXPECT_TRUE(fresh.HasUserAuthorizedPermission(post));
    EXPECT_EQ(answers.back(), "granted " + post);
}

} // namespace
