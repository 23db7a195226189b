inherited frmGltRptRun: TfrmGltRptRun
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lbl01: TLabel
        Left = 8
        Top = 8
        Caption = '制表人'
      end
      object ed01: TEdit
        Left = 80
        Top = 4
        Width = 120
        Height = 21
        TabOrder = 0
      end
    end
  end
end
