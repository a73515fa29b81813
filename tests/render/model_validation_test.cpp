// Validation of the assets scenes name: model-file meshes must exist and be defined, glTF
// models, images and sounds must load; each file's fault is listed once. At run time a model
// that does not load logs one error naming it and the object.
#include <gmock/gmock.h>

#include <fstream>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "tests/render/render_test_util.h"

using namespace gw;
using ::testing::HasSubstr;

namespace {

// Gives each test its own small content tree, with build.json listing the one scene, Yard. Tests
// write scenes/Yard.json and the assets it names, then run ValidateAll or BuildScene on the tree.
class ModelValidation : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Scenes below contain AudioSource components, so the audio types are registered before a
    // scene is read.
    RegisterAudioComponents(Types());
    saved_ = ContentRoot();
    // A folder per test, as tests run in parallel; the root's own name is what errors show.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(::testing::TempDir()) / (std::string(test->test_suite_name()) + "." + test->name()) /
            "kit_content";
    // Clears what an interrupted run may have left, as stale files would add errors of their own
    // and CopyData cannot copy onto an existing file.
    std::filesystem::remove_all(root_);
    for (const char* dir : {"models/props", "scenes"}) std::filesystem::create_directories(root_ / dir);
    SetContentRoot(root_);
    Write("build.json", R"(["Yard"])");
  }
  void TearDown() override {
    SetContentRoot(saved_);
    // Removes the folder named after the test, one level above kit_content, so that nothing stays
    // behind.
    std::filesystem::remove_all(root_.parent_path());
    RenderTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((root_ / name).parent_path());
    // Binary mode keeps the bytes of a WAV as they are, where text mode could expand newline bytes
    // on Windows. Writing a std::string also carries its zero bytes.
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  void CopyData(const std::string& from, const std::string& to) {
    std::filesystem::create_directories((root_ / to).parent_path());
    std::filesystem::copy_file(std::filesystem::path(GW_TEST_DATA) / from, root_ / to);
  }
  // Ends each error with a newline, so an expected text that ends in one also checks that the
  // message stops there.
  static std::string Joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors) out += e.ToString() + "\n";
    return out;
  }
  std::filesystem::path saved_, root_;
};

// Makes one object per path, in order, so the n-th path appears in errors as /objects/n/, counted
// from 0. Paths are pasted in unescaped and must not contain quotes or backslashes.
std::string YardWith(const std::vector<std::string>& meshes) {
  std::string objects;
  for (const std::string& m : meshes)
    objects += std::string(objects.empty() ? "" : ",") +
               R"({"name": "P", "components": [{"type": "MeshFilter", "mesh": ")" + m + R"("}]})";
  return R"({"scene": "Yard", "objects": [)" + objects + "]}";
}

TEST_F(ModelValidation, GoodPathsPassAndEachFaultIsNamed) {
  Write("models/props/cone.json",
        R"({"meshes": {"Body": [{"cylinder": {"radius": 0.2, "length": 0.6, "radius2": 0}}]}})");
  Write("models/props/bad.json", R"({"meshes": {"Body": [{"sphere": {"radius": -1}}]}})");
  Write("scenes/Yard.json", YardWith({"models/props/cone.json#Body"}));
  // The scene names only the cone, yet the fault in bad.json is reported: model files are checked
  // whether or not a scene uses them. Comparing the whole text also shows that there is no second
  // error.
  EXPECT_EQ(Joined(ValidateAll()),
            "kit_content/models/props/bad.json:/meshes/Body/0/sphere/radius: expected a "
            "positive number, found -1\n");

  // In order: a good path, a mesh the file lacks, a missing file, a file with errors, an empty
  // mesh name and a file that is not .json. Object 0 serves as the control and must not be
  // mentioned.
  Write("scenes/Yard.json",
        YardWith({"models/props/cone.json#Body", "models/props/cone.json#Lid", "models/props/gone.json#Body",
                  "models/props/bad.json#Body", "models/props/cone.json#", "models/props/cone.obj#Body"}));
  const std::string all = Joined(ValidateAll());
  for (const char* expected : {
           "Yard.json:/objects/1/components/0/mesh: expected a mesh that kit_content/models/props/cone.json "
           "defines, found \"Lid\", which it does not",
           "Yard.json:/objects/2/components/0/mesh: expected an existing file kit_content/models/props/gone.json",
           "Yard.json:/objects/3/components/0/mesh: expected a mesh of a model file without errors, found "
           "\"models/props/bad.json\", which has errors",
           "Yard.json:/objects/4/components/0/mesh: expected a model-file mesh path FILE.json#MESH",
           "Yard.json:/objects/5/components/0/mesh: expected a model-file mesh path FILE.json#MESH",
       })
    EXPECT_THAT(all, HasSubstr(expected));
  EXPECT_THAT(all, ::testing::Not(HasSubstr("/objects/0/")));
  // The broken file's own error shows once, however many paths lead to it.
  EXPECT_EQ(all.find("radius: expected"), all.rfind("radius: expected")) << all;
}

// A mono 16-bit WAV of `frames` silent samples.
std::string Wav(uint32_t frames) {
  std::string out;
  // Writes the lowest byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00.
  const auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
  };
  out += "RIFF";
  // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
  // data header make 36, plus 2 bytes per frame. For 64 frames that is 164 in a file of 172.
  put(36 + frames * 2, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(22050, 4);
  // Bytes per second: 22050 frames of 2 bytes.
  put(44100, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(frames * 2, 4);
  out.append(frames * 2, '\0');
  return out;
}

// The component text goes between the brackets as it stands, so a caller can pass several
// components joined by commas, as the Hut object does.
std::string Object(const std::string& name, const std::string& component) {
  return R"({"name": ")" + name + R"(", "components": [)" + component + "]}";
}

std::string YardScene(const std::vector<std::string>& objects) {
  std::string list;
  for (const std::string& o : objects) list += (list.empty() ? "" : ",") + o;
  return R"({"scene": "Yard", "objects": [)" + list + "]}";
}

std::string Filter(const std::string& mesh) { return R"({"type": "MeshFilter", "mesh": ")" + mesh + R"("})"; }

// Adds a good and a damaged file of each kind that has to be loaded: glTF, image and sound.
class AssetLoads : public ModelValidation {
 protected:
  void SetUp() override {
    ModelValidation::SetUp();
    // The model refers to its buffer and image by relative name, so the three files have to stay
    // in one folder.
    for (const char* f : {"hut.gltf", "hut.bin", "corners.png"}) CopyData(f, std::string("props/") + f);
    std::ifstream in(std::filesystem::path(GW_TEST_DATA) / "hut.gltf");
    const std::string hut(std::istreambuf_iterator<char>(in), {});
    Write("props/broken.gltf", hut.substr(0, hut.size() / 2));
    CopyData("corners.png", "art/ok.png");
    Write("art/bad.png", "not an image");
    Write("sounds/ok.wav", Wav(64));
    // Twenty bytes end right after the size field of the format chunk: the header is recognisable,
    // but the format values and samples are gone.
    Write("sounds/bad.wav", Wav(64).substr(0, 20));
  }
};

TEST_F(AssetLoads, ValidationLoadsEachFileOnceAndNamesTheFaultAndWhoNamedIt) {
  // Object 0 uses a good file of each kind. Two objects share the broken model, to tell one error
  // per file from one per use. The clip synth/beep has no file in this tree and must still pass.
  Write("scenes/Yard.json",
        YardScene({Object("Hut", Filter("props/hut.gltf") +
                                     R"(, {"type": "MeshRenderer", "materials": [{"mainTexture": "art/ok.png"}]},
                                 {"type": "AudioSource", "clip": "sounds/ok.wav"})"),
                   Object("Wreck", Filter("props/broken.gltf")), Object("Wreck2", Filter("props/broken.gltf")),
                   Object("Sign", R"({"type": "MeshRenderer", "materials": [{"mainTexture": "art/bad.png"}]})"),
                   Object("Horn", R"({"type": "AudioSource", "clip": "sounds/bad.wav"})"),
                   Object("Beep", R"({"type": "AudioSource", "clip": "synth/beep"})")}));
  const std::string all = Joined(ValidateAll());
  // A fault shows up in two places: once under the file, with the loader's reason, and once at
  // each scene field that names it, with component and object. Texts that stop at "found " or "("
  // leave the loader's own wording open.
  for (const char* expected : {
           "kit_content/props/broken.gltf: expected a glTF model that loads, found ",
           "Yard.json:/objects/1/components/0/mesh: expected a glTF model that loads, found "
           "\"props/broken.gltf\" (MeshFilter on 'Wreck'), which does not\n",
           "Yard.json:/objects/2/components/0/mesh: expected a glTF model that loads, found "
           "\"props/broken.gltf\" (MeshFilter on 'Wreck2'), which does not\n",
           "kit_content/art/bad.png: expected a PNG or JPG image that loads, found cannot read the image (",
           "Yard.json:/objects/3/components/0/materials/0/mainTexture: expected a PNG or JPG image that loads, found "
           "\"art/bad.png\" (MeshRenderer on 'Sign'), which does not\n",
           "kit_content/sounds/bad.wav: expected a WAV sound that loads, found cannot load the sound (",
           "Yard.json:/objects/4/components/0/clip: expected a WAV sound that loads, found \"sounds/bad.wav\" "
           "(AudioSource on 'Horn'), which does not\n",
       })
    EXPECT_THAT(all, HasSubstr(expected));
  EXPECT_THAT(all, ::testing::Not(HasSubstr("/objects/0/")));
  EXPECT_THAT(all, ::testing::Not(HasSubstr("/objects/5/")));
  // First and last match coincide only if the text does not repeat; the loop above has shown that
  // it occurs. In scene errors a quote follows the file name, so they do not match this search.
  EXPECT_EQ(all.find("broken.gltf: expected"), all.rfind("broken.gltf: expected")) << all;
}

TEST_F(AssetLoads, AtRunTimeAModelThatDoesNotLoadLogsOnceNamingTheObject) {
  Write("scenes/Yard.json",
        YardScene({Object("Wreck", Filter("props/broken.gltf") + R"(, {"type": "MeshRenderer"})"),
                   Object("Wreck2", Filter("props/broken.gltf")), Object("Hut", Filter("props/hut.gltf"))}));
  Scene scene;
  std::vector<ContentError> errors;
  // A model that fails to load must not stop the scene from being built; it is an error for the
  // log, not for this list.
  ASSERT_TRUE(BuildScene("Yard", scene, errors)) << Joined(errors);
  size_t lines = 0;
  for (const std::string& line : LogHistory())
    if (line.find("broken.gltf") != std::string::npos) {
      ++lines;
      EXPECT_THAT(line, ::testing::StartsWith("error: " + (root_ / "props/broken.gltf").string() + ": "));
      // Wreck comes first in the scene and causes the load. Wreck2 names the same file but adds no
      // line, so the log mentions only the first object.
      EXPECT_THAT(line, ::testing::EndsWith(" (MeshFilter on 'Wreck')"));
    }
  EXPECT_EQ(lines, 1u);
  // The renderer still has a mesh to point to, an empty one, so drawing code needs no null check
  // for a failed model.
  const auto* renderer = FindObjectAtPath(scene, "Wreck")->GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer->mesh()->vertexCount(), 0u) << "draws nothing";
  EXPECT_EQ(Mesh::LoadAsset("props/hut.gltf")->triangleCount(), 3u);
  EXPECT_FALSE(LogContains("hut.gltf"));
}

}  // namespace
