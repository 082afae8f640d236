// The policy data sources through Terraform: blocks in, the policy's JSON and its digest out, nothing sent.
#include "tests/support/product/fixture.h"

namespace orbisk::test {
namespace {

// Numbers are written here as text and come out in kImageJson as JSON numbers. The point shape's x
// is a hexadecimal float: "0x1p-2" is 1 times 2 to the power -2, so 0.25 is expected. The
// variable's default_value is written as an empty text and must survive as "", unlike members that
// are left out altogether.
constexpr char kImagePolicy[] = R"(
  data "orbisk_imaging_policy_image" "it" {
    policy {
      hosts = ["a.example.com"]
      rollout_duration = "3600"
      transformations {
        if_dimension {
          dimension = "width"
          value = "300"
          default {
            composite {
              x_position = "10"
              image {
                text_image {
                  text_var = "caption"
                  fill = "#ffffff"
                }
              }
            }
          }
        }
      }
      transformations {
        region_of_interest_crop {
          width = "200"
          height = "100"
          region_of_interest {
            union_shape {
              shapes {
                circle_shape {
                  radius = "3"
                  center {
                    x = "1"
                    y = "2"
                  }
                }
              }
              shapes {
                point_shape {
                  x = "0x1p-2"
                  y = "5"
                }
              }
            }
          }
        }
      }
      post_breakpoint_transformations {
        composite {
          gravity = "SouthEast"
          image {
            url_image {
              url = "https://a.example.com/logo.png"
            }
          }
        }
      }
      variables {
        name = "caption"
        type = "string"
        default_value = ""
        postfix = "px"
      }
    }
  })";

// This is compared as one exact text, so indentation, key order and the lack of a final newline
// all count. Keys stand in alphabetical order at each level, not in the order of the blocks:
// "default" comes before "dimension", and "hosts" before "postBreakpointTransformations". A name
// ending in _var folds into its field, so text_var = "caption" becomes "text": {"var": "caption"}.
// The union_shape block leaves no tag of its own, only its "shapes".
constexpr char kImageJson[] = R"({
  "hosts": [
    "a.example.com"
  ],
  "postBreakpointTransformations": [
    {
      "gravity": "SouthEast",
      "image": {
        "type": "URL",
        "url": "https://a.example.com/logo.png"
      },
      "transformation": "Composite"
    }
  ],
  "rolloutDuration": 3600,
  "transformations": [
    {
      "default": {
        "image": {
          "fill": "#ffffff",
          "text": {
            "var": "caption"
          },
          "type": "Text"
        },
        "transformation": "Composite",
        "xPosition": 10
      },
      "dimension": "width",
      "transformation": "IfDimension",
      "value": 300
    },
    {
      "height": 100,
      "regionOfInterest": {
        "shapes": [
          {
            "center": {
              "x": 1,
              "y": 2
            },
            "radius": 3
          },
          {
            "x": 0.25,
            "y": 5
          }
        ]
      },
      "transformation": "RegionOfInterestCrop",
      "width": 200
    }
  ],
  "variables": [
    {
      "defaultValue": "",
      "name": "caption",
      "postfix": "px",
      "type": "string"
    }
  ]
})";

class PolicyDataSources : public ProductTest {};

TEST_F(PolicyDataSources, GiveThePolicyJsonAndItsDigest) {
  // The apply has to come first, since the state read below is what it leaves behind.
  ApplyOnly(kImagePolicy);
  const json state = State("data.orbisk_imaging_policy_image.it");
  EXPECT_EQ(state["json"], std::string(kImageJson));
  // The digest is pinned to the text above, so an intended change to kImageJson needs a new value
  // here as well.
  EXPECT_EQ(state["id"], "b357f44c41f476041ac500db542712ad84cd20ba");
  // The JSON is worked out locally; a request recorded by the sandbox would mean that the data
  // source had reached for the platform.
  EXPECT_TRUE(sandbox.Requests().empty());
}

// A policy block with nothing in it and one whose only member is an empty list both come to "{}":
// hosts = [] is dropped rather than written as "hosts": []. Contrast the empty nested blocks of
// the next test, which are kept.
TEST_F(PolicyDataSources, AnEmptyPolicyIsAnEmptyObject) {
  // Two of the sources share the name "it", which works because their types differ. The third
  // shows a filled video policy, whose widths must keep the order written, 1280 before 640,
  // although object keys are sorted.
  ApplyOnly(R"(
    data "orbisk_imaging_policy_image" "it" {
      policy {}
    }
    data "orbisk_imaging_policy_video" "it" {
      policy {
        hosts = []
      }
    }
    data "orbisk_imaging_policy_video" "full" {
      policy {
        breakpoints {
          widths = [1280, 640]
        }
        output {
          perceptual_quality = "high"
          placeholder_video_url_var = "placeholder"
        }
        rollout_duration = "7200"
      }
    })");
  for (const std::string_view address :
       {"data.orbisk_imaging_policy_image.it", "data.orbisk_imaging_policy_video.it"}) {
    EXPECT_EQ(State(address)["json"], "{}") << address;
    // One digest serves both addresses: equal JSON gives an equal id, whether the policy is for
    // images or for video.
    EXPECT_EQ(State(address)["id"], "bf21a9e8fbc5a3846fb05b4fa0859e0917b2202f") << address;
  }
  EXPECT_EQ(State("data.orbisk_imaging_policy_video.full")["json"], R"({
  "breakpoints": {
    "widths": [
      1280,
      640
    ]
  },
  "output": {
    "perceptualQuality": "high",
    "placeholderVideoUrl": {
      "var": "placeholder"
    }
  },
  "rolloutDuration": 7200
})");
}

// A block written with nothing in it is there; an element of a list of blocks with nothing in it is not, and stands
// as null. The first kind in table order that is written counts, even when nothing is set in it.
TEST_F(PolicyDataSources, KeepWhatIsWrittenEvenWhenEmpty) {
  // The first transformations element sets both blur and crop. Blur stands earlier in the table,
  // so the crop and its width of "1" vanish from the result, though blur itself sets nothing.
  ApplyOnly(R"(
    data "orbisk_imaging_policy_image" "it" {
      policy {
        breakpoints {}
        output {}
        transformations {
          blur {}
          crop {
            width = "1"
          }
        }
        transformations {}
        transformations {
          region_of_interest_crop {
            region_of_interest {
              circle_shape {
                center {}
              }
            }
          }
        }
      }
    }
    data "orbisk_imaging_policy_video" "it" {
      policy {
        breakpoints {}
        output {}
      }
    })");
  // Three elements go in and three come out, with null holding the place of the empty one so that
  // the later element keeps its index. Unset members differ by kind: Blur omits its sigma, while
  // the region of interest crop and its circle write height, width, radius, x and y as null.
  EXPECT_EQ(State("data.orbisk_imaging_policy_image.it")["json"], R"({
  "breakpoints": {},
  "output": {},
  "transformations": [
    {
      "transformation": "Blur"
    },
    null,
    {
      "height": null,
      "regionOfInterest": {
        "center": {
          "x": null,
          "y": null
        },
        "radius": null
      },
      "transformation": "RegionOfInterestCrop",
      "width": null
    }
  ]
})");
  EXPECT_EQ(State("data.orbisk_imaging_policy_video.it")["json"], R"({
  "breakpoints": {},
  "output": {}
})");
}

// Each case holds one bad value inside an otherwise plain image policy, and the plan has to fail,
// so nothing gets as far as an apply.
TEST_F(PolicyDataSources, RefuseValuesOfTheWrongForm) {
  struct Case {
    std::string_view policy;
    std::string_view error;
  };
  // The rows pick different ways to go wrong. 3599 is one below the least duration. An empty
  // single transformation block names no kind and is an error, whereas an empty element of the
  // transformations list becomes null. "-inf" reads as a number but JSON has no way to write it,
  // and "8.5" is a number but not a whole one.
  const Case kCases[] = {
      {R"(rollout_duration = "3599")", "provided value 3599 must be at least 3600"},
      {R"(transformations {
            crop {
              gravity = "north"
            }
          })",
       "expected gravity to be one of"},
      {R"(transformations {
            append {
              image {
                box_image {
                  color = "#000000"
                  transformation {}
                }
              }
            }
          })",
       "unsupported type"},
      {R"(transformations {
            blur {
              sigma = "-inf"
            }
          })",
       "the number -inf cannot be written as JSON"},
      {R"(output {
            quality = "8.5"
          })",
       "incorrect attribute value type: expect int"},
  };
  for (const Case& c : kCases) {
    // The doubled braces are fmt's escapes for single ones. The policy text goes in as an
    // argument, which fmt does not scan, so its own braces stay single in the table.
    const auto config = fmt::format(R"(data "orbisk_imaging_policy_image" "it" {{
        policy {{
          {}
        }}
      }})",
                                    c.policy);
    EXPECT_THAT(PlanFails(config), HasError(std::string(c.error))) << c.policy;
  }
}

}  // namespace
}  // namespace orbisk::test
