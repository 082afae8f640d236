"""The provider's types, and where the page and the example of each lie."""

from dataclasses import dataclass
from pathlib import Path

# The headings under which the registry groups the pages, by the word that follows "orbisk_" in a type's name.
PRODUCTS = {
    "Application Security": ["appsec"],
    "Bot Management": ["crawlgate"],
    "Caching Tier": ["tiercache"],
    "Certificates": ["certdesk"],
    "Client Lists": ["clientlist"],
    "Delivery Configurations": ["contract", "contracts", "cp", "edge", "group", "groups", "properties", "property"],
    "DNS": ["authorities", "dns"],
    "Edge Logic Policies": ["flexrules"],
    "Edge Scripts and Key-Value Store": ["keystash", "scriptlet", "scriptlets"],
    "Identity and Access": ["iam"],
    "Image and Video Policies": ["imaging"],
    "Log Streaming": ["logpipe", "logpipes"],
    "Network Lists": ["networklist"],
    "Traffic Steering": ["loadsteer"],
}


@dataclass(frozen=True)
class Kind:
    title: str
    keyword: str
    folder: str
    example_file: str
    schema_key: str


KINDS = [
    Kind("Resource", "resource", "resources", "resource.tf", "resource_schemas"),
    Kind("Data Source", "data", "data-sources", "data-source.tf", "data_source_schemas"),
]


@dataclass(frozen=True)
class Type:
    kind: Kind
    name: str
    block: dict

    @property
    def product(self):
        word = self.name.split("_")[1]
        return next((product for product, words in PRODUCTS.items() if word in words), "Other")

    @property
    def page(self):
        """Within docs/."""
        return Path(self.kind.folder, self.name.removeprefix("orbisk_") + ".md")

    @property
    def example(self):
        """Within examples/."""
        return Path(self.kind.folder, self.name, self.kind.example_file)


def types_of(schema):
    return [
        Type(kind, name, definition["block"])
        for kind in KINDS
        for name, definition in sorted(schema.get(kind.schema_key, {}).items())
    ]
