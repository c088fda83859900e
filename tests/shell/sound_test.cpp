// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/sound.h"

#include <gtest/gtest.h>

#include "platform/fake_sound_device.h"
#include "common/program_state.h"

namespace pelmora {
namespace {

using Names = std::vector<std::string>;

// Checks Sound against a fake device, with state.soundOn as the flag that the tests, Sound and the
// two menu commands share. A failed open or play clears the flag, and while it is 0 nothing is
// opened or played. Tests change the flag or the device's failure fields between calls, then read
// what the device counted.
class SoundTest : public ::testing::Test {
 protected:
  // This body runs after the members are built, so Sound has to read the folder when it opens the
  // file, not when it is constructed.
  SoundTest() { state.programFolder = "/opt/pelmora"; }
  ProgramState state;
  FakeSoundDevice device;
  Sound sound{state, device};
};

TEST_F(SoundTest, OpensTheFileOfTheProgramFolderAndPlaysClipsInOrder) {
  sound.OpenSound(kSoundFileName);
  ASSERT_EQ(device.opened, Names{"/opt/pelmora/pelmora.wav"});
  EXPECT_EQ(state.soundOn, 1);

  sound.PlayClip(ClipAttention);
  sound.PlayClip(ClipNoDatabase);
  EXPECT_EQ(device.PlayedNames(), (Names{"ClipAttention", "ClipNoDatabase"}));
  EXPECT_EQ(device.played[0], (SoundClip{24115, 41177}));
  EXPECT_TRUE(sound.SoundOn());
}

TEST_F(SoundTest, FailedOpenTurnsSoundOffAndNothingPlaysAfterwards) {
  device.failOpen = true;
  sound.OpenSound(kSoundFileName);
  EXPECT_EQ(state.soundOn, 0);

  // The settings may switch sound on again; the first clip then fails.
  state.soundOn = 1;
  // The flag is 1 again, yet the device is never asked: Sound must know by itself that the open
  // failed, and it clears the flag once more.
  sound.PlayClip(ClipStartup);
  EXPECT_EQ(state.soundOn, 0);
  EXPECT_EQ(device.playAttempts, 0);
  EXPECT_TRUE(device.played.empty());
}

TEST_F(SoundTest, OpenDoesNothingWhileSoundIsOff) {
  state.soundOn = 0;
  sound.OpenSound(kSoundFileName);
  EXPECT_TRUE(device.opened.empty());
}

TEST_F(SoundTest, FailingPlayTurnsSoundOffAndTheNextClipIsNotPlayed) {
  sound.OpenSound(kSoundFileName);
  device.failPlayAt = 0;
  sound.PlayClip(ClipAttention);
  EXPECT_EQ(state.soundOn, 0);
  sound.PlayClip(ClipBadDate);
  // The failed clip counts as an attempt but is not recorded as played; the second one is stopped
  // by the flag, so the count stays at 1.
  EXPECT_EQ(device.playAttempts, 1);
  EXPECT_TRUE(device.played.empty());
  EXPECT_FALSE(sound.SoundOn());
}

TEST_F(SoundTest, NothingPlaysWhileSoundIsOff) {
  // Opened first, so that the silence below comes from the flag and not from a missing file.
  sound.OpenSound(kSoundFileName);
  state.soundOn = 0;
  sound.PlayClip(ClipClick);
  EXPECT_EQ(device.playAttempts, 0);
}

TEST_F(SoundTest, CloseStopsAndClosesWhateverSoundIs) {
  for (int16_t on : {1, 0}) {
    // Each pass needs its own device and state, or the counts of the second pass would start at 1.
    FakeSoundDevice d;
    ProgramState s;
    Sound snd(s, d);
    snd.OpenSound(kSoundFileName);
    // Set only after the open, which would do nothing with the flag at 0.
    s.soundOn = on;
    snd.CloseSound();
    EXPECT_EQ(d.stops, 1) << "soundOn " << on;
    EXPECT_EQ(d.closes, 1) << "soundOn " << on;
  }
}

TEST_F(SoundTest, NoSoundThenSoundClicksAndChecksSound) {
  sound.OpenSound(kSoundFileName);
  EXPECT_EQ(NoSoundCommand(state), SoundCheck::NoSound);
  EXPECT_EQ(state.soundOn, 0);

  // The flag has to be on before the click is played, since PlayClip is silent at 0. The device is
  // still open from before.
  EXPECT_EQ(SoundCommand(state, sound), SoundCheck::Sound);
  EXPECT_EQ(state.soundOn, 1);
  EXPECT_EQ(device.PlayedNames(), Names{"ClipClick"});
}

TEST_F(SoundTest, SoundWhileOnPlaysNothingAndKeepsSoundChecked) {
  sound.OpenSound(kSoundFileName);
  EXPECT_EQ(SoundCommand(state, sound), SoundCheck::Sound);
  EXPECT_EQ(device.playAttempts, 0);
}

TEST_F(SoundTest, SoundAfterTheDeviceFailedToOpenChangesNothing) {
  device.failOpen = true;
  sound.OpenSound(kSoundFileName);
  NoSoundCommand(state);
  EXPECT_EQ(SoundCommand(state, sound), std::nullopt);
  EXPECT_EQ(state.soundOn, 0);
  EXPECT_TRUE(device.played.empty());
}

TEST_F(SoundTest, SoundWhoseClickFailsLeavesSoundOff) {
  sound.OpenSound(kSoundFileName);
  NoSoundCommand(state);
  // Set after a good open, so the click does reach the device: one attempt, where a failed open
  // gives none.
  device.failPlay = true;
  EXPECT_EQ(SoundCommand(state, sound), std::nullopt);
  EXPECT_EQ(state.soundOn, 0);
  EXPECT_EQ(device.playAttempts, 1);
}

TEST_F(SoundTest, SoundOffInTheSettingsStillOpensTheFileFirst) {
  // Start-up order: the file is opened while sound is on, then the settings
  // switch it off, and the matching command runs.
  sound.OpenSound(kSoundFileName);
  state.soundOn = 0;
  EXPECT_EQ(NoSoundCommand(state), SoundCheck::NoSound);
  EXPECT_EQ(device.opened.size(), 1u);
  // Switched on later, the opened device plays.
  EXPECT_EQ(SoundCommand(state, sound), SoundCheck::Sound);
  EXPECT_EQ(device.PlayedNames(), Names{"ClipClick"});
}

}  // namespace
}  // namespace pelmora
