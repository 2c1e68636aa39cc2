# The level scene's sound: Vossa's voice, the room tones and now-and-then sounds
# of the house, the lawn and the street, and the music that follows the danger.
from scene_parts import *  # noqa: F401,F403

def emitter(clip="", volume=1.0, blend=1.0, near=1.0, far=25.0, loop=False, awake=False, **extra):
    e = {"type": "AudioSource", "volume": volume, "spatialBlend": blend, "minDistance": near,
         "maxDistance": far}
    if clip: e["clip"] = clip
    if loop: e["loop"] = True
    if awake: e["playOnAwake"] = True
    e.update(extra)
    return e

# On Vossa, at her chest: breathing looped, steps, murmurs and the growl of a pursuit.
vossa_voice = obj("Voice", [
    emitter("vossa_breath", 0.45, near=1.5, far=22, loop=True, awake=True),
    {"type": "GuardianVoice", "guardian": "Vossa:chasing", "stepClip": "vossa_step", "strideLength": 0.9,
     "stepVolume": 0.9, "murmurClips": ["vossa_murmur_1", "vossa_murmur_2"], "murmurMinSeconds": 6,
     "murmurMaxSeconds": 14, "murmurVolume": 0.8, "spotClip": "vossa_growl"}], pos=[0, 1.4, 0])

def area_tone(name, clip, pos, near, far, volume):
    """An area's bed of sound: full within `near`, gone at `far`, heard through walls."""
    return obj(name, [emitter(clip, volume, near=near, far=far, loop=True, awake=True,
                              rolloffMode="Linear", occlusion=False, spread=0.85)], pos=pos)

def now_and_then(name, clips, pos, radius, every, volume, near, far):
    return obj(name, [emitter(volume=1.0, near=near, far=far),
                      {"type": "RandomSounds", "clips": clips, "minSeconds": every[0], "maxSeconds": every[1],
                       "radius": radius, "minVolume": volume[0], "maxVolume": volume[1]}], pos=pos)

ambience = obj("Ambience", children=[
    area_tone("HouseTone", "amb_house", [20, 1.5, 15], 22, 36, 0.5),
    area_tone("LawnTone", "amb_lawn", [20, 1, -10], 18, 34, 0.6),
    area_tone("StreetTone", "amb_street", [50, 1, 15], 12, 35, 0.6),
    now_and_then("HouseCreaks", ["creak_1", "creak_2"], [20, 2.5, 15], 16, (9, 22), (0.5, 0.9), 2, 20),
    now_and_then("LawnWind", ["wind_gust"], [20, 3, -10], 14, (7, 16), (0.6, 1.0), 4, 30),
    now_and_then("StreetCars", ["car_pass"], [50, 1, 15], 25, (12, 28), (0.5, 0.9), 5, 35),
])

def layer(name, clip):
    return obj(name, [emitter(clip, 0.0, blend=0.0, loop=True, output="Music")])

music = obj("Music", [
    emitter(volume=0.9, blend=0.0, output="Music"),
    {"type": "DangerMusic", "guardian": "Vossa:chasing", "player": PLAYER,
     "calm": "Music/Calm:AudioSource", "tension": "Music/Tension:AudioSource",
     "chase": "Music/Chase:AudioSource",
     "lossSigns": ["Windows/Blood", "Windows/Failed", "Windows/FailSkip"],
     "winSigns": ["Windows/PlayerSuccess", "Windows/Success"], "tensionRange": 14, "fullTensionRange": 5,
     "fadeSeconds": 1.5, "musicVolume": 0.9, "caughtStinger": "caught"}],
    children=[layer("Calm", "music_calm"), layer("Tension", "music_tension"), layer("Chase", "music_chase")])

audio_objects = [ambience, music]
